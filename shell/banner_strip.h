// The desktop's stand-in for the top ad banner: a plain strip over the top of the window, as
// high as the ad service says (in device pixels), while the banner is shown.
#pragma once

#include "app/ad_service.h"
#include "engine/director.h"

namespace shell {

void installBannerStrip(engine::Director& director, const app::DesktopAds& ads);

}  // namespace shell
