/*
 * Gives the director an overlay callback that queues one plain quad across the top of the picture
 * while the banner is shown.
 */
#include "shell/banner_strip.h"

namespace shell {

void installBannerStrip(engine::Director& director, const app::DesktopAds& ads) {
    // The callback keeps these bare pointers, so both objects must outlive its last run.
    engine::Director* d = &director;
    const app::DesktopAds* a = &ads;
    director.setOverlay([d, a](engine::RenderQueue& queue) {
        const engine::View* view = d->getView();
        if (!view || a->bannerHeight() <= 0 || !a->bannerShown()) return;
        const engine::Size frame = view->getFrameSize();
        const engine::Size design = d->getWinSize();
        if (frame.height <= 0) return;
        const float top = design.height;
        // Frame pixels become design units: 90 pixels of a 768 pixel frame, at design height 640,
        // take 75.
        const float bottom = top - float(a->bannerHeight()) * design.height / frame.height;
        engine::Quad strip;
        strip.v[0] = {0, bottom, 0, 1};
        strip.v[1] = {design.width, bottom, 1, 1};
        strip.v[2] = {design.width, top, 1, 0};
        strip.v[3] = {0, top, 0, 0};
        strip.color = {70, 70, 78, 255};
        queue.push(strip);
    });
}

}  // namespace shell
