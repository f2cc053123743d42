// A damaged copy of the game's asset folder in a temporary folder: the damaged files are written
// anew, every other file is a symbolic link to the real one. The folder goes with the object.
#pragma once

#include <ostream>
#include <string>

namespace reliability {

enum class Damage {
    MissingFolder,     // the asset root does not exist
    HalfPictures,      // every PNG cut off after half its bytes
    GarbageParticles,  // every particle file replaced by garbage
    EmptySounds,       // every MP3 empty
    NoArialFont,       // "fonts/arial.ttf" missing
    NoMarkerFeltFont,  // "fonts/Marker Felt.ttf" missing
    SoundsNotFiles,    // the music named pipes; each effect a named pipe, a link to /dev/zero or
                       // a folder, in turn
    OversizedFiles,    // every picture, particle file, font and sound its real bytes and then
                       // (sparse, so costing no disk) one byte past the largest of its kind
    HugePictures,      // every picture one valid PNG of 8192 x 8192 one-bit pixels (a link to
                       // one file of 65 KB; decoded it would take 256 MB)
};

const char* damageName(Damage damage);
// For the test names in messages.
void PrintTo(Damage damage, std::ostream* out);

class DamagedAssets {
  public:
    explicit DamagedAssets(Damage damage, const std::string& source = ASSET_DIR);
    ~DamagedAssets();
    DamagedAssets(const DamagedAssets&) = delete;
    DamagedAssets& operator=(const DamagedAssets&) = delete;

    const std::string& root() const { return root_; }
    // How many files were damaged (or left out).
    int damagedFiles() const { return damaged_; }

  private:
    std::string top_;   // the temporary folder, removed at the end
    std::string root_;  // the asset root inside it
    int damaged_ = 0;
};

}  // namespace reliability
