// The page around the game: its canvas, its trace element, its clock and its address.
#pragma once

#include <ostream>
#include <streambuf>
#include <string>

namespace web {

// The CSS selector of the game's canvas.
constexpr const char* kCanvas = "#canvas";

// Seconds since the page began to load (performance.now()).
double pageSeconds();

// Text written here goes into the page's element with the given id (and, for "errors", the
// browser's console too), line by line.
class PageTraceBuffer : public std::streambuf {
  public:
    explicit PageTraceBuffer(std::string element) : element_(std::move(element)) {}

  protected:
    int overflow(int c) override;
    int sync() override;

  private:
    std::string element_;
    std::string pending_;
};

class PageTraceStream : public std::ostream {
  public:
    explicit PageTraceStream(const char* element = "trace")
        : std::ostream(&buffer_), buffer_(element) {}

  private:
    PageTraceBuffer buffer_;
};

// Tells the page that the game has drawn its first frame (it hides the loading bar).
void firstFrameDrawn();
// Tells the page something went wrong that stops the game (shown instead of the game).
void showProblem(const std::string& text);

}  // namespace web
