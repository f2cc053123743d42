/*
 * Draws the engine's queue of quads with WebGL. drawFrame() turns the quads into one vertex array
 * and a list of runs, uploading pictures on first use through texture(), then issues one draw call
 * per run. The uploads, the program, the buffer and the white texel belong to one context:
 * release() deletes them while it lives, forget() only drops their names once it is lost, and
 * contextRestored() builds again. Paths that reach GL from outside ask gone() first, except
 * building and setting up.
 */
#include "web/gl_render.h"

#include <emscripten/html5.h>

#include "engine/texture.h"

namespace web {

namespace {

// Design coordinates to clip space: x' = x * 2 / w - 1, y' = y * 2 / h - 1 (origin bottom left
// in both). Texture rows are uploaded top row first, so v = 0 is the top of the picture.
const char* kVertexShader = R"(
attribute vec2 position;
attribute vec2 uv;
attribute vec4 color;
uniform vec2 scale;
varying vec2 vUv;
varying vec4 vColor;
void main() {
    vUv = uv;
    vColor = color;
    gl_Position = vec4(position * scale - 1.0, 0.0, 1.0);
}
)";

// Texture coordinates of a large picture need more than a tablet's medium precision to land on
// the right texel.
const char* kFragmentShader = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
uniform sampler2D picture;
varying vec2 vUv;
varying vec4 vColor;
void main() {
    gl_FragColor = texture2D(picture, vUv) * vColor;
}
)";

// Returns 0 when the source does not compile, and leaves no shader behind; build() tests for that.
GLuint compile(GLenum kind, const char* source) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint done = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &done);
    if (!done) {
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

GLuint uploadRgba(int w, int h, const uint8_t* pixels) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    // WebGL 1 samples a picture whose sides are not powers of two as black unless it has no mipmap
    // filter and is clamped at its edges, so these four settings are needed for pictures of any
    // size.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    return id;
}

// Fixed slots shared by build(), which binds the names to them, and drawFrame(), which points them
// at the Vertex fields.
enum Attribute : GLuint { kPosition = 0, kUv = 1, kColor = 2 };

}  // namespace

GlRenderBackend::GlRenderBackend() {
    // A failed build can leave a program that did not link; release() deletes it and sets program_
    // to 0, which drawFrame() takes as nothing to draw with.
    if (!build()) release();
}

bool GlRenderBackend::build() {
    GLuint vs = compile(GL_VERTEX_SHADER, kVertexShader);
    GLuint fs = compile(GL_FRAGMENT_SHADER, kFragmentShader);
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return false;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    // Locations take effect at the next link, so they must be bound before glLinkProgram().
    glBindAttribLocation(program_, kPosition, "position");
    glBindAttribLocation(program_, kUv, "uv");
    glBindAttribLocation(program_, kColor, "color");
    glLinkProgram(program_);
    // The program keeps attached shaders alive; these calls only let them go together with it.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint linked = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &linked);
    if (!linked) return false;
    scaleAt_ = glGetUniformLocation(program_, "scale");
    glUseProgram(program_);
    // A uniform is set on the program in use, hence glUseProgram() first. Unit 0 is the one
    // drawFrame() makes active.
    glUniform1i(glGetUniformLocation(program_, "picture"), 0);
    glGenBuffers(1, &buffer_);
    // Quads without a picture sample this texel: white times the vertex colour is that colour, so
    // one shader serves both kinds.
    const uint8_t white[4] = {255, 255, 255, 255};
    white_ = uploadRgba(1, 1, white);
    return true;
}

GlRenderBackend::~GlRenderBackend() {
    // After a loss there is nothing to delete. Otherwise the context must still exist here, which
    // is why Canvas resets the backend before destroying it.
    if (!gone()) release();
}

void GlRenderBackend::release() {
    for (auto& entry : textures_)
        if (entry.second.id) glDeleteTextures(1, &entry.second.id);
    if (white_) glDeleteTextures(1, &white_);
    if (buffer_) glDeleteBuffers(1, &buffer_);
    if (program_) glDeleteProgram(program_);
    forget();
}

void GlRenderBackend::forget() {
    // Emptying the map is what makes texture() upload each picture again after a restore.
    textures_.clear();
    white_ = buffer_ = program_ = 0;
    scaleAt_ = -1;
}

void GlRenderBackend::setOutputSize(int width, int height) {
    width_ = width;
    height_ = height;
}

// The browser says the context is lost at once, and tells the page so a moment later: the
// frames and the pictures freed in between must not reach it either.
bool GlRenderBackend::gone() {
    // Noticing the loss here runs the same contextLost() as the browser's event; the event's later
    // call finds nothing left to drop. lost_ then holds until contextRestored().
    if (!lost_ && emscripten_is_webgl_context_lost(emscripten_webgl_get_current_context()))
        contextLost();
    return lost_;
}

void GlRenderBackend::contextLost() {
    lost_ = true;
    forget();
}

void GlRenderBackend::contextRestored() {
    lost_ = false;
    // Names from the lost context mean nothing in the restored one, so they are dropped before
    // build() makes new ones.
    forget();
    if (!build()) release();
}

const GlRenderBackend::Uploaded& GlRenderBackend::texture(const engine::Texture& t) {
    auto it = textures_.find(t.id());
    if (it != textures_.end()) return it->second;
    Uploaded up;
    const int w = t.width(), h = t.height();
    // Four bytes a pixel: a 3 x 2 picture needs at least 24, or the upload would read past its
    // end. The product is taken in size_t so that it does not overflow int.
    if (w > 0 && h > 0 && t.pixels().size() >= std::size_t(w) * h * 4) {
        up.id = uploadRgba(w, h, t.pixels().data());
        up.opaque = engine::pictureIsOpaque(t);
    }
    // A picture that cannot be uploaded is remembered as such and drawn as nothing.
    return textures_[t.id()] = up;
}

void GlRenderBackend::textureDestroyed(const engine::Texture* t) {
    // A picture that was never drawn has no entry here, and one that could not be uploaded has an
    // entry with id 0.
    if (!t || gone()) return;
    auto it = textures_.find(t->id());
    if (it == textures_.end()) return;
    if (it->second.id) glDeleteTextures(1, &it->second.id);
    textures_.erase(it);
}

void GlRenderBackend::drawFrame(const engine::RenderQueue& queue, engine::Size designSize) {
    // Reset before any return, so a frame that draws nothing counts 0 draws.
    draws_ = 0;
    if (gone()) return;
    glViewport(0, 0, width_, height_);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    if (!program_ || designSize.width <= 0 || designSize.height <= 0) return;

    // Every vertex first, then one upload and the draws in order.
    vertices_.clear();
    std::vector<Run>& runs = runs_;
    runs.clear();
    for (const engine::Quad& q : queue.quads()) {
        if (q.color.a == 0) continue;
        GLuint tex = white_;
        bool opaque = false;
        if (q.texture) {
            // Uploading binds textures, which is harmless in this pass: the draw loop binds its
            // own for each run.
            const Uploaded& up = texture(*q.texture);
            if (!up.id) continue;
            tex = up.id;
            opaque = up.opaque;
        }
        const bool unblended = engine::hidesTheWholeArea(q, opaque, designSize);
        // Two triangles that share the diagonal from corner 0 to corner 2, so each quad adds six
        // vertices.
        static const int kCorners[6] = {0, 1, 2, 0, 2, 3};
        for (int k : kCorners) {
            const engine::QuadVertex& v = q.v[k];
            // Without a picture, 0.5 is the middle of the white texel.
            vertices_.push_back({v.x, v.y, q.texture ? v.u : 0.5f, q.texture ? v.v : 0.5f,
                                 q.color.r, q.color.g, q.color.b, q.color.a});
        }
        // A quad joins the run before it when nothing a draw call fixes changes between them
        // (its picture, its blending, blending on or off); the quads keep their order.
        if (!runs.empty() && runs.back().texture == tex && runs.back().blend == q.blend &&
            runs.back().unblended == unblended) {
            runs.back().end = vertices_.size();
        } else {
            // A run stores only its end; its start is the end of the run before. Two quads of one
            // picture and then one of another give ends 12 and 18, drawn as 12 vertices from 0 and
            // 6 from 12.
            runs.push_back({vertices_.size(), tex, q.blend, unblended});
        }
    }
    if (vertices_.empty()) return;

    glUseProgram(program_);
    // With a design width of 1024, x = 1024 becomes 2 - 1 = 1, the right edge, whatever the size
    // of the output.
    glUniform2f(scaleAt_, 2.0f / designSize.width, 2.0f / designSize.height);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices_.size() * sizeof(Vertex)), vertices_.data(),
                 GL_STREAM_DRAW);
    glEnableVertexAttribArray(kPosition);
    glEnableVertexAttribArray(kUv);
    glEnableVertexAttribArray(kColor);
    glVertexAttribPointer(kPosition, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, x)));
    glVertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, u)));
    // Normalized: a colour byte of 255 reaches the shader as 1.0.
    glVertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, r)));
    glActiveTexture(GL_TEXTURE0);
    std::size_t begin = 0;
    // While false, the first run sets both blending states, so nothing left over from an earlier
    // frame matters.
    bool blendSet = false;
    bool blendOff = false;
    engine::BlendMode blend = engine::BlendMode::Alpha;
    for (const Run& run : runs) {
        const std::size_t size = run.end - begin;
        glBindTexture(GL_TEXTURE_2D, run.texture);
        // The blending is switched and set when it changes only.
        if (!blendSet || run.unblended != blendOff) {
            if (run.unblended) {
                glDisable(GL_BLEND);
            } else {
                glEnable(GL_BLEND);
            }
            blendOff = run.unblended;
        }
        if (!blendSet || run.blend != blend) {
            if (run.blend == engine::BlendMode::Additive) {
                // The colour is added in proportion to its alpha, and the buffer's own alpha is
                // kept.
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
            } else {
                // Alpha uses ONE so that an opaque buffer stays opaque: a quad at 0.5 over 1 gives
                // 0.5 + 1 * 0.5 = 1.
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE,
                                    GL_ONE_MINUS_SRC_ALPHA);
            }
            blend = run.blend;
        }
        blendSet = true;
        glDrawArrays(GL_TRIANGLES, GLint(begin), GLsizei(size));
        ++draws_;
        begin = run.end;
    }
}

std::vector<uint8_t> GlRenderBackend::readPixels() {
    std::vector<uint8_t> rgba(std::size_t(width_) * height_ * 4, 0);
    // Without a size or a context the caller gets the zeroed buffer. The canvas does not preserve
    // its drawing buffer, so read before control returns to the browser after a draw.
    if (width_ <= 0 || height_ <= 0 || gone()) return rgba;
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    std::vector<uint8_t> bottomUp(rgba.size());
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    // GL gives the bottom row first, so rows are copied in reverse: with a height of 3, row 0 of
    // the result is row 2 of what was read.
    const std::size_t row = std::size_t(width_) * 4;
    for (int y = 0; y < height_; ++y)
        std::copy(bottomUp.begin() + std::ptrdiff_t(row * std::size_t(height_ - 1 - y)),
                  bottomUp.begin() + std::ptrdiff_t(row * std::size_t(height_ - y)),
                  rgba.begin() + std::ptrdiff_t(row * std::size_t(y)));
    return rgba;
}

}  // namespace web
