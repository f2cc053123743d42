#include "web/script_run.h"

#include <emscripten.h>

#include <sstream>

#include "app/screen_registry.h"

namespace web {

namespace {

// Time for commands in one animation frame of the page.
constexpr double kSliceSeconds = 0.012;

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

}  // namespace

ScriptRun::ScriptRun(const std::string& name, const std::string& text, bool seeded, uint32_t seed)
    : text_(text) {
    options_.assets = "/assets";
    options_.seeded = seeded;
    options_.seed = seed;
    options_.scriptName = name;
}

void ScriptRun::end(int code) {
    errors_.flush();
    traceOut_.flush();
    over_ = true;
    page_exit(code);
}

bool ScriptRun::shoot(engine::Director& director, const std::string& file, std::string& error) {
    GlRenderBackend* backend = canvas_.backend();
    if (!backend) {
        error = "cannot draw: the page has no WebGL";
        return false;
    }
    engine::RenderBackend* previous = director.renderBackend();
    director.setRenderBackend(backend);
    director.drawScene();
    director.setRenderBackend(previous);
    const std::vector<uint8_t> rgba = backend->readPixels();
    page_keep_shot(file.c_str(), options_.width, options_.height, rgba.data());
    return true;
}

bool ScriptRun::start() {
    std::istringstream in(text_);
    script_ = shell::parseScript(in);
    for (const shell::ScriptError& e : script_.errors)
        errors_ << options_.scriptName << ":" << e.line << ": " << e.message << "\n";
    if (!script_.ok()) {
        end(2);
        return false;
    }
    const std::string first = script_.firstScreen();
    if (!first.empty() && !app::ScreenRegistry::has(first)) {
        errors_ << options_.scriptName << ":" << script_.commands.front().line
                << ": no screen named '" << first << "'\n";
        end(2);
        return false;
    }
    // The picture is the runner's window, whatever the page's size.
    engine::SurfaceAttributes surface;
    canvas_.open(surface, options_.width, options_.height);
    player_ = std::make_unique<shell::ScriptPlayer>(
        options_, traceOut_, errors_,
        [this](engine::Director& d, const std::string& file, std::string& error) {
            return shoot(d, file, error);
        });
    if (!player_->start(first)) {
        end(1);
        return false;
    }
    return true;
}

void ScriptRun::tick() {
    if (over_ || !player_) return;
    const double begin = pageSeconds();
    while (next_ < script_.commands.size() && pageSeconds() - begin < kSliceSeconds)
        player_->run(script_.commands[next_++]);
    if (GlRenderBackend* backend = canvas_.backend()) {
        engine::Director& d = player_->director();
        d.setRenderBackend(backend);
        d.drawScene();
        d.setRenderBackend(nullptr);
    }
    if (next_ == script_.commands.size()) end(player_->finish());
}

}  // namespace web
