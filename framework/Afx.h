#pragma once
// The framework's non-window classes in one include.

#include "framework/Archive.h"
#include "framework/Exceptions.h"
#include "framework/File.h"
#include "framework/Geometry.h"
#include "framework/Module.h"
#include "framework/Report.h"
#include "framework/String.h"
#include "framework/Sync.h"
#include "framework/Thread.h"
