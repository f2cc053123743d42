#include "web/page.h"

#include <emscripten.h>

namespace web {

namespace {

EM_JS(void, page_append_text, (const char* id, const char* text), {
    var name = UTF8ToString(id);
    var line = UTF8ToString(text);
    var element = document.getElementById(name);
    // A text node of its own for each piece: the element's text is never copied again, so a
    // long trace costs no more per line than a short one.
    if (element) element.appendChild(document.createTextNode(line));
    if (name == 'errors') console.error(line);
});

EM_JS(void, page_first_frame, (), {
    if (window.quillopaFirstFrame) window.quillopaFirstFrame();
});

EM_JS(void, page_problem, (const char* text), {
    if (window.quillopaProblem) window.quillopaProblem(UTF8ToString(text));
});

}  // namespace

double pageSeconds() {
    return emscripten_get_now() / 1000.0;
}

int PageTraceBuffer::overflow(int c) {
    // An end-of-file argument carries no character: nothing is stored, and the value returned must
    // not read as a failure.
    if (c == traits_type::eof()) return traits_type::not_eof(c);
    pending_.push_back(char(c));
    if (c == '\n') sync();
    return c;
}

int PageTraceBuffer::sync() {
    if (!pending_.empty()) {
        page_append_text(element_.c_str(), pending_.c_str());
        pending_.clear();
    }
    return 0;
}

void firstFrameDrawn() {
    page_first_frame();
}

void showProblem(const std::string& text) {
    page_problem(text.c_str());
}

}  // namespace web
