/*
 * Runs a script in slices, one per tick(), and after each slice draws the frame reached into the
 * page's canvas. start() opens the canvas before it makes the session, because shots taken during
 * a step draw through that canvas. When the session has no more steps, end() flushes the text,
 * measures if asked and leaves the exit code in the page. The renderer is lent to the director
 * just for a drawing and taken back afterwards.
 */
#include "web/script_run.h"

#include <GLES2/gl2.h>
#include <emscripten.h>

#include <algorithm>
#include <vector>

#include "shell/typed_text.h"

namespace web {

namespace {

// Time for commands in one animation frame of the page.
constexpr double kSliceSeconds = 0.012;

// slice() copies the pixels out of the program's memory, so the caller may free its buffer on
// return. A second shot under the same file name replaces the first.
EM_JS(void, page_keep_shot, (const char* file, int width, int height, const uint8_t* rgba), {
    window.quillopaShots = window.quillopaShots || {};
    window.quillopaShots[UTF8ToString(file)] = {
        width : width,
        height : height,
        data : HEAPU8.slice(rgba, rgba + width * height * 4)
    };
});

EM_JS(void, page_exit, (int code), {
    window.quillopaExit = code;
    var element = document.getElementById('trace');
    if (element) element.setAttribute('data-exit', String(code));
});

EM_JS(void, page_measured, (int quads, int draws, double meanMs, double medianMs, double slowestMs),
      {
          window.quillopaMeasure = {
              quads : quads,
              draws : draws,
              meanMs : meanMs,
              medianMs : medianMs,
              slowestMs : slowestMs
          };
      });

}  // namespace

bool takeSeed(const char* text, bool& seeded, uint32_t& seed) {
    seeded = text != nullptr;
    if (!seeded) return true;
    // An empty problem text means the seed was accepted.
    const std::string problem = shell::seedProblem(text, seed);
    if (problem.empty()) return true;
    PageTraceStream errors{"errors"};
    errors << "quillopa: " << problem << std::endl;
    showProblem("quillopa: " + problem);
    page_exit(2);
    return false;
}

ScriptRun::ScriptRun(const std::string& name, const std::string& text, const std::string& folder,
                     bool seeded, uint32_t seed)
    : text_(text) {
    options_.assets = "/assets";
    options_.seeded = seeded;
    options_.seed = seed;
    options_.scriptName = name;
    options_.scriptFolder = folder;
}

// The flushes send on a last line that has no newline yet. The exit code goes out after the
// measuring, so a page that waits for the code finds the figures already there.
void ScriptRun::end(int code) {
    errors_.flush();
    traceOut_.flush();
    over_ = true;
    if (measure_ > 0) measure();
    page_exit(code);
}

void ScriptRun::measure() {
    shell::ScriptPlayer* player = session_ ? session_->player() : nullptr;
    GlRenderBackend* backend = canvas_.backend();
    if (!player || !backend) return;
    engine::Director& d = player->director();
    d.setRenderBackend(backend);
    std::vector<double> times;
    for (int i = 0; i < measure_; ++i) {
        const double begin = pageSeconds();
        d.drawScene();
        uint8_t pixel[4];  // reading a pixel waits for the drawing to be done
        glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
        times.push_back(pageSeconds() - begin);
    }
    d.setRenderBackend(nullptr);
    double sum = 0, worst = 0;
    for (double t : times) {
        sum += t;
        worst = std::max(worst, t);
    }
    // Sorted for the median, the element at size / 2. With an even count that is the upper of the
    // middle two: times 1, 2, 3, 4 give 3.
    std::sort(times.begin(), times.end());
    page_measured(int(d.lastFrame().quads().size()), backend->draws(),
                  1000.0 * sum / double(times.size()), 1000.0 * times[times.size() / 2],
                  1000.0 * worst);
}

bool ScriptRun::shoot(engine::Director& director, const std::string& file, std::string& error) {
    GlRenderBackend* backend = canvas_.backend();
    if (!backend) {
        error = "cannot draw: the page has no WebGL";
        return false;
    }
    // A shot can come in the middle of a step, so the director gets back whatever backend it had.
    engine::RenderBackend* previous = director.renderBackend();
    director.setRenderBackend(backend);
    director.drawScene();
    director.setRenderBackend(previous);
    const std::vector<uint8_t> rgba = backend->readPixels();
    page_keep_shot(file.c_str(), options_.width, options_.height, rgba.data());
    return true;
}

bool ScriptRun::start() {
    // The picture is the runner's window, whatever the page's size.
    canvas_.open(engine::SurfaceAttributes(), options_.width, options_.height);
    session_ = std::make_unique<shell::ScriptSession>(
        options_, text_, traceOut_, errors_,
        [this](engine::Director& d, const std::string& file, std::string& error) {
            return shoot(d, file, error);
        });
    // A short script can end within this first slice; the result is then false and needs no frame
    // loop.
    tick();
    return !over_;
}

void ScriptRun::tick() {
    if (over_ || !session_) return;
    const double begin = pageSeconds();
    // The clock is read between steps, so one long step can overrun the slice.
    bool more = true;
    while (more && pageSeconds() - begin < kSliceSeconds) more = session_->step();
    shell::ScriptPlayer* player = session_->player();
    GlRenderBackend* backend = canvas_.backend();
    if (player && backend) {
        engine::Director& d = player->director();
        d.setRenderBackend(backend);
        d.drawScene();
        d.setRenderBackend(nullptr);
    }
    if (!more) end(session_->exitCode());
}

}  // namespace web
