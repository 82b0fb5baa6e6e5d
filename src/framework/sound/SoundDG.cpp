/*
 * Lets code reach the game's sounds without holding an object. Playing and stopping go through
 * SoundMaster, while registration and the looped fade go straight to its manager, sm.
 */
#include "framework/sound/SoundDG.h"

#include "app/Main.h"
#include "framework/sound/MySoundManager.h"
#include "framework/sound/SoundMaster.h"

// Keeps Main itself rather than its soundMaster, which is looked up at each call. Until this has
// run, main is null and the other calls would dereference it.
void SoundDG::regist() { main = Main::getInstance(); }

void SoundDG::addSE(std::string_view name, std::string_view soundClass, double startTime, int loops,
                    double volume) {
  main->soundMaster->sm->addSE(name, soundClass, startTime, loops, volume);
}

void SoundDG::addBGM(std::string_view name, std::string_view soundClass, double startTime,
                     int loops, double volume) {
  main->soundMaster->sm->addBGM(name, soundClass, startTime, loops, volume);
}

void SoundDG::playSE(std::string_view name) { main->soundMaster->playSE(name); }
void SoundDG::stopSE(std::string_view name) { main->soundMaster->stopSE(name); }
void SoundDG::playBGM(std::string_view name) { main->soundMaster->playBGM(name); }
void SoundDG::stopBGM() { main->soundMaster->stopBGM(); }
void SoundDG::playFadeBGM(std::string_view name) { main->soundMaster->playFadeBGM(name); }
void SoundDG::stopFadeBGM() { main->soundMaster->stopFadeBGM(); }

void SoundDG::setLoopFade(std::string_view name, int msec) {
  main->soundMaster->sm->setLoopFedeBGM(name, msec);
}
