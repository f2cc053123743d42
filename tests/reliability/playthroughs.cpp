/*
 * Reads playthrough scripts from disk and plays their commands on a Device. Callers parse the
 * loaded text with its folder, then hand the commands to the player, where shell::playMotion calls
 * back into touch and its siblings. The finger last set stays in force for later touches.
 */
#include "tests/reliability/playthroughs.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>

namespace reliability {

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened gives an empty text, not an error.
std::string withoutShots(const fs::path& path) {
    std::ifstream in(path);
    std::string line, text;
    while (std::getline(in, line)) {
        const auto first = line.find_first_not_of(" \t");
        // Indentation is skipped first: in "  shot x" the comparison starts at index 2. The
        // trailing space keeps longer words that begin with "shot".
        if (first != std::string::npos && line.compare(first, 5, "shot ") == 0) continue;
        text += line + "\n";
    }
    return text;
}

}  // namespace

std::vector<Playthrough> playthroughs() {
    std::vector<Playthrough> out;
    std::error_code ignored;
    if (!fs::is_directory(PLAYTHROUGH_DIR, ignored)) return out;
    for (const auto& entry : fs::recursive_directory_iterator(PLAYTHROUGH_DIR, ignored)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".script") continue;
        out.push_back({fs::relative(entry.path(), PLAYTHROUGH_DIR).string(),
                       withoutShots(entry.path()), entry.path().parent_path().string()});
    }
    // Directory iteration has no fixed order; sorting keeps runs comparable.
    std::sort(out.begin(), out.end(),
              [](const Playthrough& a, const Playthrough& b) { return a.name < b.name; });
    return out;
}

std::string testName(std::string name) {
    // The cast matters: isalnum is undefined for negative char values.
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

std::vector<std::string> playthroughNames() {
    std::vector<std::string> names;
    for (const Playthrough& p : playthroughs()) names.push_back(p.name);
    return names;
}

Playthrough playthrough(const std::string& name) {
    const fs::path path = fs::path(PLAYTHROUGH_DIR) / name;
    return {name, withoutShots(path), path.parent_path().string()};
}

void ScriptPlayer::play(const std::vector<shell::Command>& commands, std::size_t count) {
    // A count beyond the script plays it whole; an ended device stops it early.
    for (std::size_t i = 0; i < count && i < commands.size() && !device_.ended(); ++i)
        shell::playMotion(commands[i], *this);  // expectations and shots are skipped
}

void ScriptPlayer::touch(engine::TouchPhase phase, engine::Vec2 design) {
    // Without a view the point passes through unconverted.
    const engine::View* view = device_.director().getView();
    device_.touch(phase, finger_, view ? view->designToView(design) : design);
    device_.frame();
}

}  // namespace reliability
