// The column titles of a page's list after a language change.
#pragma once

#include <vector>

#include "framework/ListCtrl.h"

// Gives each header item of the list its title, in column order, as far as both reach.
void SetListColumnTitles(CListCtrl& list, const std::vector<CString>& titles);
