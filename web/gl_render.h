// Draws the engine's quads with WebGL (OpenGL ES 2).
//
// The design area (origin bottom left) fills the whole drawing buffer, x and y stretched
// independently, as the desktop's renderer does. The quads of a frame go into one vertex buffer
// and are drawn in their order, one draw call for each run of quads that share a picture and a
// blending. Pictures are uploaded once and freed when the engine frees them. An opaque picture
// that hides the whole design area (a screen's background) is drawn with blending off.
#pragma once

#include <GLES2/gl2.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/render.h"

namespace web {

class GlRenderBackend : public engine::RenderBackend {
  public:
    // Needs the WebGL context current.
    GlRenderBackend();
    ~GlRenderBackend() override;
    GlRenderBackend(const GlRenderBackend&) = delete;
    GlRenderBackend& operator=(const GlRenderBackend&) = delete;

    bool ok() const { return program_ != 0; }
    // The drawing buffer's size in pixels (the caller keeps it up to date).
    void setOutputSize(int width, int height);

    // Clears the output to black and draws the queue.
    void drawFrame(const engine::RenderQueue& queue, engine::Size designSize) override;
    void textureDestroyed(const engine::Texture* texture) override;
    // The context is lost: everything made in it is gone with it, and no call goes to it (the
    // frames draw nothing) until it is restored.
    void contextLost();
    // The context is back, empty: the program is made again, and every picture is uploaded
    // anew when it is next drawn.
    void contextRestored();

    // The drawing buffer as RGBA rows top to bottom.
    std::vector<uint8_t> readPixels();
    int draws() const { return draws_; }

  private:
    struct Vertex {
        float x, y, u, v;
        uint8_t r, g, b, a;
    };
    // A run of quads drawn with one call.
    struct Run {
        std::size_t end;  // one past its last vertex
        GLuint texture;
        engine::BlendMode blend;
        bool unblended;  // an opaque picture over the whole area
    };
    struct Uploaded {
        GLuint id = 0;  // 0: could not upload
        bool opaque = false;
    };
    const Uploaded& texture(const engine::Texture& texture);
    bool build();
    void release();  // deletes what the context holds and forgets it
    void forget();   // forgets it without a call to the context
    bool gone();     // the context is lost, told or not

    GLuint program_ = 0;
    GLuint buffer_ = 0;
    GLuint white_ = 0;  // a one-pixel white picture for plain colour quads
    GLint scaleAt_ = -1;
    int width_ = 0, height_ = 0;
    int draws_ = 0;
    bool lost_ = false;
    std::vector<Vertex> vertices_;
    std::vector<Run> runs_;
    std::unordered_map<uint64_t, Uploaded> textures_;  // by Texture::id()
};

}  // namespace web
