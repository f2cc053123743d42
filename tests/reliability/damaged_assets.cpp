/*
 * Builds a throwaway asset tree that is wrong in one chosen way. The constructor walks the real
 * folder and asks damage() about the files it meets: a yes comes with a Damaged recipe that make()
 * carries out, a no gets a symbolic link to the original. Two kinds are settled in the constructor
 * itself: a missing folder, where no tree is made, and the PNGs of huge pictures, which all link
 * to one generated file. The count it keeps lets a test notice that nothing was damaged.
 */
#include "tests/reliability/damaged_assets.h"

#include <png.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>
#include <vector>

#include "engine/texture.h"

namespace reliability {

namespace fs = std::filesystem;

namespace {

std::vector<char> readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<char>((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
}

void writeAll(const fs::path& path, const std::vector<char>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
}

// Only the path's side is lowered, so `extension` must come in lower case with its dot: "a.PNG"
// matches ".png".
bool hasExtension(const fs::path& path, const char* extension) {
    std::string ext = path.extension().string();
    for (char& c : ext) c = char(std::tolower(static_cast<unsigned char>(c)));
    return ext == extension;
}

// Garbage that still looks a little like a particle file: the start of the real text, then
// random bytes, broken tags and numbers that are no numbers.
std::vector<char> garbageFor(const fs::path& name, const std::vector<char>& real) {
    // The seed comes from the name alone, so one file's garbage stays the same for as long as
    // std::hash gives the same value.
    std::mt19937 rng(uint32_t(std::hash<std::string>()(name.string())));
    std::vector<char> out(real.begin(), real.begin() + std::ptrdiff_t(real.size() / 3));
    const char* junk[] = {"<key>maxParticles</key><real>nan</real>",
                          "<dict><dict><key>",
                          "</plist>",
                          "<real>1e999999</real>",
                          "\xff\xfe\x00<",
                          "<key></key>",
                          "<string>../../../../dev/zero</string>",
                          "&#0;&bogus;"};
    for (int i = 0; i < 64; ++i) {
        if (rng() % 3 == 0) {
            const std::string piece = junk[rng() % (sizeof junk / sizeof *junk)];
            out.insert(out.end(), piece.begin(), piece.end());
        } else {
            for (int j = 0; j < 8; ++j) out.push_back(char(rng() & 0xff));
        }
    }
    return out;
}

// Compares the whole relative path, so a file of the same name in a subfolder is taken for an
// effect.
bool isMusic(const fs::path& relative) {
    return relative == fs::path("bg_music.mp3") || relative == fs::path("background5.mp3");
}

// What a damaged file becomes.
struct Damaged {
    enum Kind { Bytes, LeftOut, Pipe, DevZero, Folder, Sparse } kind = Bytes;
    std::vector<char> bytes;  // Bytes, and the start of a Sparse file
    uint64_t size = 0;        // Sparse: the size of the whole file
};

void make(const fs::path& target, const Damaged& d) {
    switch (d.kind) {
        case Damaged::Bytes:
            writeAll(target, d.bytes);
            return;
        // Since damage() returned true, the constructor makes no link either, and the name is
        // absent from the copy.
        case Damaged::LeftOut:
            return;
        case Damaged::Pipe:
            // A reader that opens a pipe in the ordinary blocking way waits until somebody opens
            // it for writing, and nothing here does.
            if (mkfifo(target.c_str(), 0600) != 0) throw std::runtime_error("cannot make a pipe");
            return;
        case Damaged::DevZero:
            fs::create_symlink("/dev/zero", target);
            return;
        case Damaged::Folder:
            fs::create_directory(target);
            return;
        case Damaged::Sparse:
            writeAll(target, d.bytes);
            // Must follow writeAll, which truncates. Growing the file adds a hole that reads as
            // zeros: 1,000 real bytes resized to 5,001 end in 4,001 zeros.
            fs::resize_file(target, d.size);
            return;
    }
}

// True when the file is one to damage, with what it becomes in `out`.
bool damage(Damage kind, const fs::path& relative, const fs::path& source, Damaged& out) {
    out = Damaged();
    bool leaveOut = false;
    std::vector<char>& bytes = out.bytes;
    switch (kind) {
        case Damage::SoundsNotFiles: {
            if (!hasExtension(relative, ".mp3")) return false;
            const Damaged::Kind turns[] = {Damaged::Pipe, Damaged::DevZero, Damaged::Folder};
            // The choice hangs on the name and not on the order of the walk: a hash of 7 gives 7 %
            // 3 = 1, the link to /dev/zero. Music skips the draw.
            out.kind = isMusic(relative) ? Damaged::Pipe
                                         : turns[std::hash<std::string>()(relative.string()) % 3];
            return true;
        }
        case Damage::OversizedFiles: {
            engine::AssetKind asset;
            if (hasExtension(relative, ".png")) {
                asset = engine::AssetKind::Picture;
            } else if (hasExtension(relative, ".plist")) {
                asset = engine::AssetKind::Particles;
            } else if (hasExtension(relative, ".ttf")) {
                asset = engine::AssetKind::Font;
            } else if (hasExtension(relative, ".mp3")) {
                asset = isMusic(relative) ? engine::AssetKind::Music : engine::AssetKind::Effect;
            } else {
                return false;
            }
            out.kind = Damaged::Sparse;
            bytes = readAll(source);
            out.size = engine::maxAssetBytes(asset) + 1;
            return true;
        }
        default:
            break;
    }
    // Serves the two font kinds. Without the switch to LeftOut a matched font would keep the kind
    // Bytes and be written as an empty file instead of being absent.
    auto done = [&](bool damaged) {
        if (leaveOut) out.kind = Damaged::LeftOut;
        return damaged;
    };
    switch (kind) {
        case Damage::MissingFolder:
            return false;
        case Damage::HalfPictures:
            if (!hasExtension(relative, ".png")) return false;
            bytes = readAll(source);
            bytes.resize(bytes.size() / 2);
            return true;
        case Damage::GarbageParticles:
            if (!hasExtension(relative, ".plist")) return false;
            bytes = garbageFor(relative, readAll(source));
            return true;
        case Damage::EmptySounds:
            if (!hasExtension(relative, ".mp3")) return false;
            bytes.clear();
            return true;
        case Damage::NoArialFont:
            leaveOut = relative == fs::path("fonts/arial.ttf");
            return done(leaveOut);
        case Damage::NoMarkerFeltFont:
            leaveOut = relative == fs::path("fonts/Marker Felt.ttf");
            return done(leaveOut);
        // The first two never get here, as the first switch returned for them. HugePictures does,
        // for files that are not PNGs, and the false below has them linked unchanged.
        case Damage::SoundsNotFiles:
        case Damage::OversizedFiles:
        case Damage::HugePictures:
            break;
    }
    return false;
}

void appendToVector(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<char>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// A valid PNG of side x side black one-bit pixels.
std::vector<char> hugePicture(png_uint_32 side) {
    std::vector<char> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports an error by jumping back here with a non-zero result; the writer is freed and
    // the error goes on as a C++ exception.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        throw std::runtime_error("cannot write the huge picture");
    }
    png_set_write_fn(png, &out, appendToVector, nullptr);
    png_set_IHDR(png, info, side, side, 1, PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // Eight pixels share a byte, so `side` must be a multiple of 8; 8192 gives 1,024 bytes. Zero
    // bits are black in a grayscale PNG, and the same row serves for every line, so the 8 MB of
    // raw pixels are never held at once.
    std::vector<png_byte> row(side / 8, 0);
    for (png_uint_32 y = 0; y < side; ++y) png_write_row(png, row.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

}  // namespace

const char* damageName(Damage d) {
    switch (d) {
        case Damage::MissingFolder:
            return "MissingFolder";
        case Damage::HalfPictures:
            return "HalfPictures";
        case Damage::GarbageParticles:
            return "GarbageParticles";
        case Damage::EmptySounds:
            return "EmptySounds";
        case Damage::NoArialFont:
            return "NoArialFont";
        case Damage::NoMarkerFeltFont:
            return "NoMarkerFeltFont";
        case Damage::SoundsNotFiles:
            return "SoundsNotFiles";
        case Damage::OversizedFiles:
            return "OversizedFiles";
        case Damage::HugePictures:
            return "HugePictures";
    }
    return "?";
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Damage.
void PrintTo(Damage damage, std::ostream* out) {
    *out << damageName(damage);
}

DamagedAssets::DamagedAssets(Damage kind, const std::string& source) {
    std::string pattern = (fs::temp_directory_path() / "quillopa-assets-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    top_ = pattern;
    root_ = (fs::path(top_) / "assets").string();
    if (kind == Damage::MissingFolder) {
        // The absent folder counts as one damaged thing, so that a test demanding a count above
        // zero goes on.
        damaged_ = 1;
        return;
    }
    // A relative link target would be resolved from the link's own folder, so the links need
    // absolute paths.
    const fs::path from = fs::absolute(source);
    fs::create_directories(root_);
    if (!fs::is_directory(from)) return;
    const fs::path huge = fs::path(top_) / "huge.png";
    if (kind == Damage::HugePictures) writeAll(huge, hugePicture(8192));
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(from)) {
        const fs::path relative = fs::relative(entry.path(), from);
        const fs::path target = fs::path(root_) / relative;
        // The walk gives a folder before its contents, so a file's parent exists by the time the
        // file is placed.
        if (entry.is_directory()) {
            fs::create_directories(target);
            continue;
        }
        if (kind == Damage::HugePictures && hasExtension(relative, ".png")) {
            ++damaged_;
            fs::create_symlink(huge, target);
            continue;
        }
        Damaged damaged;
        if (damage(kind, relative, entry.path(), damaged)) {
            ++damaged_;
            make(target, damaged);
        } else {
            fs::create_symlink(entry.path(), target);
        }
    }
}

DamagedAssets::~DamagedAssets() {
    std::error_code ignored;
    fs::remove_all(top_, ignored);  // removes the links, never what they point to
}

}  // namespace reliability
