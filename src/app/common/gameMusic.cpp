#include "app/common/gameMusic.h"

#include "app/common/cclog.h"
#include "app/common/cfgMsg.h"
#include "config/Config.h"
#include "platform/audio/Audio.h"
#include "platform/module/Module.h"
#include "platform/settings/Settings.h"

std::unique_ptr<gameMusic> g_gameMusic;

namespace {
constexpr double kAndroidVolume = 0.3;
// Only one track plays at a time, also across a reload of this module.
int& androidTrackHandle() {
    static int handle = 0;
    return handle;
}
}  // namespace

gameMusic::gameMusic() { musicId_ = androidTrackHandle(); }

bool gameMusic::getBCanPlayMusic() {
    bCanPlayMusic_ = pf::settings().getBool("bCanPlayMusic", true);
    return bCanPlayMusic_;
}

void gameMusic::setBCanPlayMusic(bool on) {
    pf::settings().setBool("bCanPlayMusic", on);
    bCanPlayMusic_ = on;
    if (!on) stopMusic();
}

bool gameMusic::getBCanPlayEffect() {
    bCanPlayEffect_ = pf::settings().getBool("bCanPlayEffect", true);
    return bCanPlayEffect_;
}

void gameMusic::setBCanPlayEffect(bool on) {
    pf::settings().setBool("bCanPlayEffect", on);
    bCanPlayEffect_ = on;
}

void gameMusic::stopMusic() {
    auto& audio = pf::Audio::instance();
    if (g_Cfg.isAndroid()) {
        int& handle = androidTrackHandle();
        if (handle == 0) return;
        audio.stopEffect(handle);
        handle = 0;
        musicId_ = 0;
        return;
    }
    audio.stopMusic();
}

void gameMusic::startTrack(const std::string& path) {
    stopMusic();
    auto& audio = pf::Audio::instance();
    if (g_Cfg.isAndroid()) {
        androidTrackHandle() = audio.playEffect(path, true, kAndroidVolume);
        musicId_ = androidTrackHandle();
    } else {
        audio.playMusic(path, true);
    }
    curMusicName_ = path;
}

void gameMusic::playMusic(const Value& id, bool, bool reload) {
    if (!getBCanPlayMusic()) {
        stopMusic();
        return;
    }
    const Value row = getCfgMsg("music_D", id);
    if (!row.isTable()) {
        cclog("playMusic: no music_D row", id);
        return;
    }
    const std::string path = "music/music/" + row["value"].toString();
    if (!curMusicName_ || *curMusicName_ != path || reload) startTrack(path);
}

void gameMusic::playEffect(const Value& id, const std::string& fileName) {
    if (!getBCanPlayEffect()) return;
    std::string file = fileName;
    if (file.empty()) {
        const Value key = id.isNil() ? Value(1) : id;
        const Value row = getCfgMsg("music_D", key);
        if (!row.isTable()) {
            cclog("playEffect: no music_D row", key);
            return;
        }
        file = row["value"].toString();
    }
    auto& audio = pf::Audio::instance();
    if (g_Cfg.isAndroid())
        audio.playEffect("music/" + file, false, kAndroidVolume);
    else
        audio.playEffect("music/" + file, false);
}

PF_REGISTER_MODULE("app.common.gameMusic", [] { g_gameMusic = std::make_unique<gameMusic>(); });
