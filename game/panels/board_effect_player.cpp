// The board plays its effects through the audio module, which gates them by the sound switch.
#include "game/board/board_sound.h"
#include "game/panels/kl_play_music.h"

[[maybe_unused]] const bool kBoardEffectsInstalled =
    setBoardEffectPlayer([](int effect) { KLPlayMusic::playEffect(effect); });
