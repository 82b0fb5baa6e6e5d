/*
 * Builds the sound manager, fills it from the sound table and passes the game's calls on to it.
 * The constructor needs a Main that already has its save data, since the manager reads the stored
 * levels as it is made. muteSet() and initMasterVolume() then carry the player's settings over to
 * the sounds, and the other methods forward to the manager without adding anything.
 */
#include "framework/sound/SoundMaster.h"

#include "app/Main.h"
#include "framework/sound/MySoundManager.h"
#include "framework/sound/SoundTable.h"
#include "save/BaseSharedObject.h"

namespace {

// The suspension flag goes in by reference and the manager reads it live, so it notices a
// suspension without being told.
std::unique_ptr<MySoundManager> makeManager(const Main& main) {
  return std::make_unique<MySoundManager>(*main.so, main.chudanFlg, main.fps);
}

}  // namespace

// sm gets the instance from getInstance() rather than from main, so it doesn't matter which of the
// two members is initialised first.
SoundMaster::SoundMaster(Main* /*main*/, bool enableLog)
    : sm(makeManager(*Main::getInstance())), main(*Main::getInstance()) {
  for (const SoundRow& row : SOUND_EFFECTS) {
    sm->addSE(row.name, row.soundClass, row.startTime, row.loops, row.volume);
  }
  sm->addBGM(MUSIC.name, MUSIC.soundClass, MUSIC.startTime, MUSIC.loops, MUSIC.volume);
  // Comes after the registrations because traceEnable() reaches only the sounds that exist by
  // then.
  if (enableLog) sm->traceEnable();
}

SoundMaster::~SoundMaster() = default;

void SoundMaster::muteSet() {
  // The setting is read at the moment of the call and not watched, so a changed setting takes
  // another call. Any value but 1 switches both categories on.
  if (main.so->data["soundNg"].toInt() == 1) {
    volOffBGM();
    volOffSE();
  } else {
    volOnBGM();
    volOnSE();
  }
}

void SoundMaster::playSE(std::string_view name) { sm->playSE(name); }
void SoundMaster::stopSE(std::string_view name) { sm->stopSE(name); }
void SoundMaster::stopSEAll() { sm->stopSEAll(); }

void SoundMaster::playBGM(std::string_view name) { sm->playBGM(name); }
void SoundMaster::stopBGM() { sm->stopBGM(); }
void SoundMaster::playFadeBGM(std::string_view name, int msec) { sm->playFadeBGM(name, msec); }
void SoundMaster::stopFadeBGM(int msec) { sm->stopFadeBGM(msec); }

void SoundMaster::chudanBGM(bool fromSystem) { sm->chudanBGM(fromSystem); }
void SoundMaster::rePlayBGM(bool fromSystem) { sm->rePlayBGM(fromSystem); }
void SoundMaster::chudanSEAll(bool fromSystem) { sm->chudanSEAll(fromSystem); }
void SoundMaster::rePlaySEAll(bool fromSystem) { sm->rePlaySEAll(fromSystem); }

void SoundMaster::volOffBGM() { sm->volOffBGM(); }
void SoundMaster::volOnBGM() { sm->volOnBGM(); }
void SoundMaster::volOffSE() { sm->volOffSE(); }
void SoundMaster::volOnSE() { sm->volOnSE(); }

void SoundMaster::resetBGM(std::string_view name) { sm->resetBGM(name); }
void SoundMaster::resetSE(std::string_view name) { sm->resetSE(name); }
void SoundMaster::clearBGM(std::string_view name) { sm->clearBGM(name); }
void SoundMaster::clearSE(std::string_view name) { sm->clearSE(name); }
void SoundMaster::clearBGMAll() { sm->clearBGMAll(); }
void SoundMaster::clearSEAll() { sm->clearSEAll(); }

void SoundMaster::changeDefaultBgmVol(std::string_view name, double vol) {
  sm->changeDefaultBgmVol(name, vol);
}
void SoundMaster::changeDefaultSeVol(std::string_view name, double vol) {
  sm->changeDefaultSeVol(name, vol);
}
double SoundMaster::getBgmDefaultVolPer(std::string_view name) const {
  return sm->getBgmDefaultVolPer(name);
}
double SoundMaster::getSeDefaultVolPer(std::string_view name) const {
  return sm->getSeDefaultVolPer(name);
}
double SoundMaster::getBgmCurrentVolPer(std::string_view name) const {
  return sm->getBgmCurrentVolPer(name);
}
double SoundMaster::getSeCurrentVolPer(std::string_view name) const {
  return sm->getSeCurrentVolPer(name);
}

double SoundMaster::bgmVol() const { return sm->bgmVol(); }
void SoundMaster::setBgmVol(double vol) { sm->setBgmVol(vol); }
double SoundMaster::seVol() const { return sm->seVol(); }
void SoundMaster::setSeVol(double vol) { sm->setSeVol(vol); }
double SoundMaster::masterVol() { return sm->masterVol(); }
void SoundMaster::setMasterVol(double vol) { sm->setMasterVol(vol); }
// The manager has read the saved levels but not passed them on. Until this call, or until a new
// level is set, sounds play at their registered volumes.
void SoundMaster::initMasterVolume() { sm->changeMasterVol(); }
