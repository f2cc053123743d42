/*
 * Defines the variables screens share, and a reset that repeats their initial values; a new
 * variable needs a line in both places.
 */
#include "app/globals.h"

int open_check = 0;
int Which_view = 0;
engine::Size ResolutionSize{0.0f, 0.0f};
float Device_Resosultion_Height = 0.0f;
int bath_cleaned = 0;
int basin_cleaned = 0;
int toilet_cleaned = 0;

namespace app {
void resetGlobals() {
    open_check = 0;
    Which_view = 0;
    ResolutionSize = engine::Size{0.0f, 0.0f};
    Device_Resosultion_Height = 0.0f;
    bath_cleaned = basin_cleaned = toilet_cleaned = 0;
}
}  // namespace app
