/*
 * Holds at compile time one row for each sound effect and one for the music. A row is an aggregate
 * filled by designated initializers, so it states only what differs from the defaults: a bare name
 * takes the library sound of that name, a start time of 0, one loop and VOLME_100. Callers play by
 * the row's name, while several rows may draw on one library sound.
 */
#pragma once

#include <string_view>

#include "framework/sound/MySoundManager.h"

// What SoundMaster registers. tools/sound/ makes the files.
struct SoundRow {
  // Stays first, because soundClass takes its default from it and members are initialised in the
  // order of their declaration. The designators in a row must follow that order too.
  std::string_view name;
  // The library sound, assets/sound/<soundClass>.ogg.
  std::string_view soundClass = name;
  double startTime = 0;
  int loops = 1;
  double volume = MySoundManager::VOLME_100;
};

// A name that a caller builds needs its row here: "SE_HIT_" with 3 finds one, while "SE_HIT_4" has
// none and stays silent.
inline constexpr SoundRow SOUND_EFFECTS[] = {
    {.name = "SE_BUTTON"},
    {.name = "SE_THEME_CLEAR"},
    {.name = "SE_HAKO_OPEN", .volume = MySoundManager::VOLME_150},
    {.name = "SE_SWITCH_DOWN"},
    {.name = "SE_SWITCH_UP"},
    {.name = "SE_LIGHT_UP"},
    {.name = "SE_MAGIC_DISP"},
    {.name = "SE_HARP_1"},
    {.name = "SE_HARP_2"},
    {.name = "SE_HARP_3"},
    {.name = "SE_HARP_4"},
    {.name = "SE_KNOCK"},
    {.name = "SE_POYON"},
    {.name = "SE_FACE_MOVE"},
    {.name = "SE_FAILURE"},
    {.name = "SE_ANSER_REINFORC"},
    {.name = "SE_WOOD_TAP"},
    {.name = "SE_FAILURE_BUBU"},
    {.name = "SE_SROT"},
    {.name = "SE_WOOD_CHANCEL"},
    {.name = "SE_WATER_IN"},
    {.name = "SE_PUT"},
    {.name = "SE_GHOST"},
    {.name = "SE_SUPRISE"},
    {.name = "SE_PAKA"},
    {.name = "SE_PAPER_SLIDE"},
    {.name = "SE_SMALL_ANS"},
    {.name = "SE_SCALE_DO"},
    {.name = "SE_SCALE_RE"},
    {.name = "SE_SCALE_MI"},
    {.name = "SE_EAT"},
    {.name = "SE_SOROBAN_TAP"},
    // Each bounce of a fall has a name, and so a channel, of its own: none cuts off the last.
    {.name = "SE_HIT_1", .soundClass = "SE_HIT"},
    {.name = "SE_HIT_2", .soundClass = "SE_HIT"},
    {.name = "SE_HIT_3", .soundClass = "SE_HIT"},
    {.name = "SE_WOOD_COLLISION_1", .soundClass = "SE_WOOD_COLLISION"},
    {.name = "SE_WOOD_COLLISION_2", .soundClass = "SE_WOOD_COLLISION"},
    {.name = "SE_WOOD_COLLISION_3", .soundClass = "SE_WOOD_COLLISION"},
    {.name = "SE_THEME_STAR", .volume = MySoundManager::VOLME_50},
    {.name = "SE_THEME_SEASONS", .volume = MySoundManager::VOLME_50},
    {.name = "SE_THEME_OCEAN"},
    {.name = "SE_THEME_PAINTER"},
    {.name = "SE_THEME_CYBER"},
    {.name = "SE_THEME_GARDEN"},
    {.name = "SE_THEME_HALLOWEEN_29"},
    {.name = "SE_THEME_HALLOWEEN_47"},
    {.name = "SE_THEME_LIFE"},
    {.name = "SE_THEME_STORE"},
    {.name = "SE_THEME_STORE_ECHO"},
    {.name = "SE_THEME_CONNECT_1"},
    {.name = "SE_THEME_CONNECT_2"},
};

// The one row that sets its own loops; the effects all keep 1.
inline constexpr SoundRow MUSIC{
    .name = "BGM_MAIN", .loops = 30000, .volume = MySoundManager::VOLME_150};
