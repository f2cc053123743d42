// A stream that hands out its text in pieces, as a pipe does, telling the test each time the
// reader asks for the next piece; it cannot go back, and it can fail after its last piece.
#pragma once

#include <functional>
#include <ios>
#include <streambuf>
#include <string>
#include <vector>

namespace shell_test {

class Pieces : public std::streambuf {
  public:
    Pieces(std::vector<std::string> pieces, bool failAtEnd)
        : pieces_(std::move(pieces)), failAtEnd_(failAtEnd) {}
    // Called with the number of the piece about to be handed out.
    std::function<void(std::size_t)> onPiece;

  protected:
    int_type underflow() override {
        if (next_ >= pieces_.size()) {
            if (failAtEnd_) throw std::ios_base::failure("the disk went away");
            return traits_type::eof();
        }
        if (onPiece) onPiece(next_);
        std::string& piece = pieces_[next_++];
        setg(piece.data(), piece.data(), piece.data() + piece.size());
        return traits_type::to_int_type(piece[0]);
    }

  private:
    std::vector<std::string> pieces_;
    bool failAtEnd_;
    std::size_t next_ = 0;
};

}  // namespace shell_test
