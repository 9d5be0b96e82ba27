// AnimData: the animation data files of the skeletal runtimes and frame clips (our own
// JSON format, see res/anim/README.md), loaded through the search paths and cached.
#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace pf {

// A timed event inside an animation (a hit frame such as "onAtk", a frame event).
struct AnimEvent {
    std::string name;
    double time = 0;  // seconds from the animation's start
    int intValue = 0;
    double floatValue = 0;
    std::string stringValue;
};

struct AnimClip {
    std::string name;
    double duration = 0;            // seconds, > 0
    std::vector<AnimEvent> events;  // sorted by time
};

struct AnimData {
    std::string name;                  // the skeleton / armature / clip name
    std::vector<AnimClip> animations;  // in file order (armature movements by index)
    // The shape a front end without the art draws in its place: "" (a box) or "pointer"
    // (a pointing hand's stand-in whose tip is the node's origin).
    std::string standIn;
    // The animation of that name, or nullptr.
    const AnimClip* find(const std::string& animation) const;
};

using AnimDataPtr = std::shared_ptr<const AnimData>;

// Parses a data text. On failure returns nullptr and says why in *error.
AnimDataPtr parseAnimData(const std::string& json, std::string* error);
// Loads a file found through the search paths (pf::fileUtils()), cached by name.
// nullptr (and *error) when it is missing or malformed.
AnimDataPtr loadAnimData(const std::string& file, std::string* error);
// Drops one cached file / every cached file.
void purgeAnimData(const std::string& file);
void purgeAllAnimData();

// The message of the last failure of any animation call (creation, unknown animation).
const std::string& animLastError();
void setAnimLastError(std::string message);
// The parts of the message, one after the other, written into the kept message's storage
// (a failure repeated every frame costs no allocation).
void setAnimLastError(std::initializer_list<std::string_view> parts);

}  // namespace pf
