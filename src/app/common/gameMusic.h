// Music and sound g_gameMusic: tracks and effects named by music_D ids, honouring the
// player's two switches stored in the settings.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/value/Value.h"

class gameMusic {
  public:
    gameMusic();
    // Plays the track of the id, looping; the same track goes on unless reload is set.
    void playMusic(const Value& id, bool loop = true, bool reload = false);
    // Plays one effect once: the row's file of the id (absent: 1), or the file name given.
    void playEffect(const Value& id = Value(), const std::string& fileName = "");
    void stopMusic();
    bool getBCanPlayMusic();
    void setBCanPlayMusic(bool on);
    bool getBCanPlayEffect();
    void setBCanPlayEffect(bool on);
    const std::optional<std::string>& getCurMusicName() const { return curMusicName_; }
    void setCurMusicName(const std::string& path) { curMusicName_ = path; }
    Value getTbPreloadMusic() const { return Value(); }

  private:
    void startTrack(const std::string& path);
    std::optional<std::string> curMusicName_;
    bool bCanPlayMusic_ = true;
    bool bCanPlayEffect_ = true;
    int musicId_ = 0;  // Android: the handle of the playing track
};

extern std::unique_ptr<gameMusic> g_gameMusic;
