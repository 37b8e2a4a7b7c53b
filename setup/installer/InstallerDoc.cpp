/*
 * Gives the view an empty drawing handler.
 */
#include "setup/installer/InstallerDoc.h"

void CInstallerView::OnDraw(CDC*)
{
}
