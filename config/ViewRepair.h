// Repairs of stored view-setting values that the program ini and the views' stored records share.
#pragma once

// A font value the older files stored as a size index alone (upper 16 bits 0) gets its size in
// points in the upper 16 bits (index v: ((v + 3) << 17) | v); a newer value stays as it is.
int RepairViewFont(int nValue);
