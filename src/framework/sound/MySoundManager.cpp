/*
 * Keeps the registered sounds in two maps and drives them by name. Playing, stopping and volume
 * calls look the name up and act on the MySound they find, while step(), run by the frame loop,
 * moves envelopes and music fades on. The two category levels are held here and in the saved data,
 * and are pushed into the sounds as factors on their own volumes. currentBGM and cacheSEArray
 * point into the maps, which works because entries are not erased and a std::map does not move
 * them.
 */
#include "framework/sound/MySoundManager.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "save/BaseSharedObject.h"

namespace {

constexpr std::string_view LEVELS_WRITTEN_KEY = "masterVolIni";
constexpr std::string_view BGM_LEVEL_KEY = "bgmVol";
constexpr std::string_view SE_LEVEL_KEY = "seVol";

auto* find(auto& registry, std::string_view name) {
  const auto found = registry.find(name);
  return found == registry.end() ? nullptr : &found->second;
}

void add(auto& registry, std::string_view name, std::string_view soundClass, double startTime,
         int loops, double volume) {
  if (name.empty()) return;
  // try_emplace() builds the sound in place, as MySound can't be copied, and leaves an earlier
  // sound of that name as it is. A volume of 3 is registered as 2.5.
  registry.try_emplace(std::string(name), soundClass, startTime, loops,
                       std::min(volume, MySoundManager::VOLME_250), name);
}

// A sound that is already suspended is left alone, since _stop() would clear chudanFlg and with it
// the resume.
void suspend(MySound& sound) {
  if (sound.isPlay()) {
    sound._chudan();
  } else if (!sound.isChudan()) {
    sound._stop();
  }
}

bool hasVaryingEnvelope(const MySound& sound) { return sound.isName() && sound.isLoop(); }

}  // namespace

MySoundManager::MySoundManager(BaseSharedObject& so, const bool& appSuspended, int fps)
    : so(so), appSuspended(appSuspended), soDelayMax(fps) {
  // Without the marker no levels have been saved yet, so both start at full and are written at
  // once.
  if (so.data[LEVELS_WRITTEN_KEY].toInt() == 0) {
    for (const auto key : {LEVELS_WRITTEN_KEY, BGM_LEVEL_KEY, SE_LEVEL_KEY}) so.data.set(key, 1);
    so.flush();
  }
  _bgmVol = so.data[BGM_LEVEL_KEY].toNumber();
  _seVol = so.data[SE_LEVEL_KEY].toNumber();
  loop.start();
}

void MySoundManager::step() {
  // Comes before the check for suspension, so a changed level is saved even while the app is
  // suspended. With fps at 60, the write comes on the 60th step after the last change.
  if (soDelayFlg && ++soDelayCnt >= soDelayMax) {
    so.flush();
    soDelayFlg = false;
  }
  if (appSuspended) return;

  for (auto& [name, music] : mySoundBGMArr) {
    if (hasVaryingEnvelope(music) || music.isFade()) music.sound_loop();
  }
  for (auto& [name, effect] : mySoundSEArr) {
    if (hasVaryingEnvelope(effect)) effect.sound_loop();
  }
}

void MySoundManager::addSE(std::string_view seName, std::string_view soundClass, double startTime,
                           int loops, double volume) {
  add(mySoundSEArr, seName, soundClass, startTime, loops, volume);
}

void MySoundManager::addBGM(std::string_view bgmName, std::string_view soundClass, double startTime,
                            int loops, double volume) {
  add(mySoundBGMArr, bgmName, soundClass, startTime, loops, volume);
}

const MySound* MySoundManager::findSE(std::string_view name) const {
  return find(mySoundSEArr, name);
}

const MySound* MySoundManager::findBGM(std::string_view name) const {
  return find(mySoundBGMArr, name);
}

void MySoundManager::playFadeBGM(std::string_view bgmName, int msec) {
  MySound* music = find(mySoundBGMArr, bgmName);
  if (appSuspended || !music || music == currentBGM) return;
  stopBGM();
  // Set only after a successful start, so music that couldn't be started can be asked for again.
  if (music->_play(msec)) currentBGM = music;
}

void MySoundManager::stopBGM() {
  if (appSuspended || !currentBGM) return;
  // This may run the callback from stopFadeBGM(), which clears currentBGM itself, so the pointer
  // must not be used after it.
  currentBGM->_stop();
  currentBGM = nullptr;
}

void MySoundManager::stopFadeBGM(int msec) {
  if (appSuspended || !currentBGM) return;
  currentBGM->_stop_fade(msec, [this] { currentBGM = nullptr; });
}

void MySoundManager::setLoopFedeBGM(std::string_view bgmName, int msec) {
  MySound* music = find(mySoundBGMArr, bgmName);
  if (appSuspended || !music) return;
  music->_start_vol(0);  // This also makes the length known.
  // For 30 s of sound and an msec of 1000, soundLen() is 300 and the points lie at steps 0, 10,
  // 290 and 300.
  music->_insert_vol(msec, music->currentVol());
  music->_insert_vol(music->soundLen() * MySound::STEP_MS - msec, music->currentVol());
  music->_end_vol(0);
}

void MySoundManager::playSE(std::string_view seName) {
  MySound* effect = find(mySoundSEArr, seName);
  if (appSuspended || !effect) return;
  effect->_play();
  cache(*effect);
}

// Lists the effects that count toward the limit. A restarted effect is already in the list and
// takes no second place. With a limit of 5, a sixth effect pushes out the one with the smallest
// lastPlayTime(). The order of the list can't tell which that is, as a restart renews the time but
// not the place.
void MySoundManager::cache(MySound& effect) {
  if (std::ranges::find(cacheSEArray, &effect) != cacheSEArray.end()) return;

  if (!cacheSEArray.empty() && std::ssize(cacheSEArray) >= _cacheSEMax) {
    MySound* oldest = cacheSEArray.front();
    for (MySound* cached : cacheSEArray) {
      // An effect that has never started has no age to compare.
      if (oldest->lastPlayTime() == 0 || cached->lastPlayTime() < oldest->lastPlayTime()) {
        oldest = cached;
      }
    }
    stopSE(oldest->soundName());
  }
  cacheSEArray.push_back(&effect);
}

void MySoundManager::stopSE(std::string_view seName) {
  MySound* effect = find(mySoundSEArr, seName);
  if (appSuspended || !effect) return;
  effect->_stop();
  std::erase(cacheSEArray, effect);
}

void MySoundManager::stopSEAll() {
  if (appSuspended) return;
  for (auto& [name, effect] : mySoundSEArr) effect._stop();
  cacheSEArray.clear();
}

void MySoundManager::switchOff(Registry& registry) {
  if (appSuspended) return;
  for (auto& [name, sound] : registry) {
    sound.volumeDisable();
    // The 0 also becomes the level that a lifted mute returns to, so unmuting doesn't make a
    // switched-off sound heard.
    if (sound.isPlay()) sound.applyVolume(0);
  }
}

void MySoundManager::switchOn(Registry& registry) {
  if (appSuspended) return;
  for (auto& [name, sound] : registry) {
    sound.volumeEnable();
    if (sound.isPlay()) {
      sound.applyVolume(sound.isName() ? sound.getCurrentVolumeArr() : sound.currentVol());
    }
  }
}

void MySoundManager::no_play_del_all() {
  if (appSuspended) return;
  forEverySound([](MySound& sound) {
    if (!sound.isPlay()) sound._stop();
  });
  // Effects that ended by themselves are still in the list, and would go on taking up places.
  std::erase_if(cacheSEArray, [](const MySound* effect) { return !effect->isPlay(); });
}

void MySoundManager::chudanBGM(bool fromSystem) {
  _isChudanBGM.set(fromSystem, true);
  for (auto& [name, music] : mySoundBGMArr) suspend(music);
}

void MySoundManager::rePlayBGM(bool fromSystem) {
  _isChudanBGM.set(fromSystem, false);
  // If the game and the system have both suspended, the first to let go changes nothing here. Only
  // the current piece resumes; other suspended music stays silent.
  if (!_isChudanBGM.any() && currentBGM) currentBGM->_rePlay();
}

void MySoundManager::chudanSEAll(bool fromSystem) {
  _isChudanSE.set(fromSystem, true);
  for (auto& [name, effect] : mySoundSEArr) suspend(effect);
  cacheSEArray.clear();
}

void MySoundManager::rePlaySEAll(bool fromSystem) {
  _isChudanSE.set(fromSystem, false);
  if (_isChudanSE.any() || appSuspended) return;
  for (auto& [name, effect] : mySoundSEArr) effect._rePlay();
}

void MySoundManager::setMuted(bool fromSystem, bool muted) {
  _isMuted.set(fromSystem, muted);
  forEverySound([muted](MySound& sound) { sound.mute(muted); });
}

double MySoundManager::storeLevel(std::string_view key, double vol) {
  // Cuts rather than rounds: 0.456 gives 0.45 and 1.7 gives 1. Zero and below give 0, as does NaN,
  // which fails the comparison.
  const double level = vol > 0 ? std::min(std::trunc(vol * 100) / 100, 1.0) : 0;
  so.data.set(key, level);
  soDelayFlg = true;
  // A further change starts the wait afresh, so a run of quick changes is written once.
  soDelayCnt = 0;
  return level;
}

void MySoundManager::setBgmVol(double vol) {
  _bgmVol = storeLevel(BGM_LEVEL_KEY, vol);
  changeBgmVol();
}

void MySoundManager::setSeVol(double vol) {
  _seVol = storeLevel(SE_LEVEL_KEY, vol);
  changeSeVol();
}

double MySoundManager::masterVol() {
  // With levels of 0.5 and 1, both become 0.75 and are due to be saved. They are cut alike, so the
  // next read finds them equal and writes nothing.
  if (_bgmVol != _seVol) setMasterVol((_bgmVol + _seVol) / 2);
  return _bgmVol;
}

void MySoundManager::setMasterVol(double vol) {
  setBgmVol(vol);
  setSeVol(vol);
}

void MySoundManager::changeBgmVol() {
  for (auto& [name, music] : mySoundBGMArr) music.changeMasterVol(_bgmVol);
}

void MySoundManager::changeSeVol() {
  for (auto& [name, effect] : mySoundSEArr) effect.changeMasterVol(_seVol);
}

void MySoundManager::changeMasterVol() {
  changeBgmVol();
  changeSeVol();
}

void MySoundManager::changeDefaultBgmVol(std::string_view name, double vol) {
  if (MySound* sound = find(mySoundBGMArr, name)) sound->changeDefaultVol(vol);
}

void MySoundManager::changeDefaultSeVol(std::string_view name, double vol) {
  if (MySound* sound = find(mySoundSEArr, name)) sound->changeDefaultVol(vol);
}

double MySoundManager::getBgmDefaultVolPer(std::string_view name) const {
  const MySound* sound = findBGM(name);
  return sound ? sound->defVol() : 0;
}

double MySoundManager::getSeDefaultVolPer(std::string_view name) const {
  const MySound* sound = findSE(name);
  return sound ? sound->defVol() : 0;
}

double MySoundManager::getBgmCurrentVolPer(std::string_view name) const {
  const MySound* sound = findBGM(name);
  return sound ? sound->currentVol() : 0;
}

double MySoundManager::getSeCurrentVolPer(std::string_view name) const {
  const MySound* sound = findSE(name);
  return sound ? sound->currentVol() : 0;
}

// Setting a point loads the audio data if need be, because the last step depends on the sound's
// length. If loading fails, no point is set.
void MySoundManager::startVolBGM(std::string_view name, double volume) {
  if (MySound* sound = find(mySoundBGMArr, name)) sound->_start_vol(volume);
}

void MySoundManager::startVolSE(std::string_view name, double volume) {
  if (MySound* sound = find(mySoundSEArr, name)) sound->_start_vol(volume);
}

void MySoundManager::endVolBGM(std::string_view name, double volume) {
  if (MySound* sound = find(mySoundBGMArr, name)) sound->_end_vol(volume);
}

void MySoundManager::endVolSE(std::string_view name, double volume) {
  if (MySound* sound = find(mySoundSEArr, name)) sound->_end_vol(volume);
}

void MySoundManager::insertVolBGM(std::string_view name, int millisecond, double volume) {
  if (MySound* sound = find(mySoundBGMArr, name)) sound->_insert_vol(millisecond, volume);
}

void MySoundManager::insertVolSE(std::string_view name, int millisecond, double volume) {
  if (MySound* sound = find(mySoundSEArr, name)) sound->_insert_vol(millisecond, volume);
}

void MySoundManager::resetBGM(std::string_view name) {
  if (MySound* sound = find(mySoundBGMArr, name)) sound->_reset_vol();
}

void MySoundManager::resetSE(std::string_view name) {
  if (MySound* sound = find(mySoundSEArr, name)) sound->_reset_vol();
}

void MySoundManager::clearBGM(std::string_view name) {
  MySound* music = find(mySoundBGMArr, name);
  if (!music) return;
  // stopBGM() also clears currentBGM. If that went on naming this music, playFadeBGM() would take
  // it as running and not start it.
  if (music == currentBGM) stopBGM();
  music->soundDelete();
}

void MySoundManager::clearSE(std::string_view name) {
  MySound* effect = find(mySoundSEArr, name);
  if (!effect) return;
  effect->soundDelete();
  std::erase(cacheSEArray, effect);
}

void MySoundManager::clearBGMAll() {
  // Clearing empties a sound but leaves its entry, so the loop can go on, and a later play loads
  // the data again.
  for (const auto& [name, music] : mySoundBGMArr) clearBGM(name);
}

void MySoundManager::clearSEAll() {
  for (const auto& [name, effect] : mySoundSEArr) clearSE(name);
}

void MySoundManager::traceEnable() {
  _isTrace = true;
  // Reaches the sounds registered so far; one added later starts with its trace off.
  forEverySound(&MySound::traceEnable);
}

void MySoundManager::traceDisable() {
  _isTrace = false;
  forEverySound(&MySound::traceDisable);
}

void MySoundManager::forEverySound(const std::function<void(MySound&)>& action) {
  for (auto& [name, music] : mySoundBGMArr) action(music);
  for (auto& [name, effect] : mySoundSEArr) action(effect);
}
