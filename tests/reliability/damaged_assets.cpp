#include "tests/reliability/damaged_assets.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>
#include <vector>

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

bool hasExtension(const fs::path& path, const char* extension) {
    std::string ext = path.extension().string();
    for (char& c : ext) c = char(std::tolower(static_cast<unsigned char>(c)));
    return ext == extension;
}

// Garbage that still looks a little like a particle file: the start of the real text, then
// random bytes, broken tags and numbers that are no numbers.
std::vector<char> garbageFor(const fs::path& name, const std::vector<char>& real) {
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

// True when the file is the one to damage, with its damaged content in `bytes` (or none to
// leave it out).
bool damage(Damage kind, const fs::path& relative, const fs::path& source, bool& leaveOut,
            std::vector<char>& bytes) {
    leaveOut = false;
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
            return leaveOut;
        case Damage::NoMarkerFeltFont:
            leaveOut = relative == fs::path("fonts/Marker Felt.ttf");
            return leaveOut;
    }
    return false;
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
    }
    return "?";
}

void PrintTo(Damage damage, std::ostream* out) {
    *out << damageName(damage);
}

DamagedAssets::DamagedAssets(Damage kind, const std::string& source) {
    std::string pattern = (fs::temp_directory_path() / "quillopa-assets-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    top_ = pattern;
    root_ = (fs::path(top_) / "assets").string();
    if (kind == Damage::MissingFolder) {
        damaged_ = 1;
        return;
    }
    const fs::path from = fs::absolute(source);
    fs::create_directories(root_);
    if (!fs::is_directory(from)) return;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(from)) {
        const fs::path relative = fs::relative(entry.path(), from);
        const fs::path target = fs::path(root_) / relative;
        if (entry.is_directory()) {
            fs::create_directories(target);
            continue;
        }
        bool leaveOut = false;
        std::vector<char> bytes;
        if (damage(kind, relative, entry.path(), leaveOut, bytes)) {
            ++damaged_;
            if (!leaveOut) writeAll(target, bytes);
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
