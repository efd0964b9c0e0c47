/*
 * Builds the announcement of a wave from its number alone. forWave splits the number into system
 * and stage, fills in the wave line and a default sky speed, and then lets the belt, middle or
 * boss helper, or a case of its own, choose the titles. Fields that no branch sets keep their
 * defaults: an empty subtitle and steady text. Texts are looked up at the time of the call, so a
 * record made earlier keeps its old language.
 */
#include "game/waves/WaveTitleRecord.h"

#include "core/engine/Formatting.h"
#include "core/engine/Qel.h"
#include "language/Language.h"

namespace {

// Must agree with WavePlan::BELT_SYSTEM, or titles and enemies would part ways.
constexpr i32 BELT_SYSTEM = 5;

std::string text(i32 row)
{
    return qel->pLanguage->getText(row);
}

void setBeltTitle(WaveTitleRecord& record, i32 stage)
{
    // Indexed by stage, so it needs exactly one entry for each of the ten.
    static constexpr i32 TITLES[10] = {WAVE50, WAVE51, WAVE52, WAVE53, WAVE54,
                                       WAVE55, WAVE56, WAVE57, WAVE58, WAVE59};
    record.text1 = text(TITLES[stage]);
    if (stage == 0) {
        record.text2 = text(WAVE50B);
        record.blink2 = 2;
    } else if (stage == 9) {
        record.text2 = text(WAVE59B);
    }
}

// Stages 4 to 6 follow the system's place in a cycle of five; systems 2 and 7 differ.
void setMiddleTitle(WaveTitleRecord& record, i32 system, i32 stage)
{
    switch (system % 5) {
    case 0: record.text1 = text(stage == 4 ? WAVE04 : stage == 5 ? WAVE05 : WAVE06); break;
    case 1:
        if (stage == 4) {
            record.text1 = text(WAVE14);
        } else if (stage == 5) {
            record.text1 = text(WAVE15);
            record.text2 = text(WAVE15B);
            record.blink2 = 2;
        } else {
            record.text1 = text(WAVE16);
            record.blink1 = 2;
            record.text2 = text(WAVE16B);
        }
        break;
    case 2:
        // WavePlan also gives systems 2 and 7 different enemies at these stages.
        if (system == 2) {
            record.text1 = text(stage == 4 ? WAVE24 : stage == 5 ? WAVE25 : WAVE26);
            if (stage == 4) record.text2 = text(WAVE24B);
        } else {
            record.text1 = text(stage == 4 ? WAVE74 : stage == 5 ? WAVE75 : WAVE76);
            if (stage == 4) record.text2 = text(WAVE74B);
        }
        break;
    case 3:
        record.text1 = text(stage == 4 ? WAVE34 : stage == 5 ? WAVE35 : WAVE36);
        if (stage == 4) {
            record.text2 = text(WAVE34B);
            record.blink2 = 2;
        }
        break;
    default:
        record.text1 = text(stage == 4 ? WAVE44 : stage == 5 ? WAVE45 : WAVE46);
        if (stage == 4) {
            record.blink1 = 2;
            record.text2 = text(WAVE44B);
        }
        break;
    }
}

void setBossTitle(WaveTitleRecord& record, i32 system)
{
    // The title by parity is set first and replaced for systems 3, 6 and 10, the ones where
    // WavePlan sends the mother egg.
    record.text1 = text(system % 2 == 0 ? WAVEX9EVEN : WAVEX9ODD);
    if (system == 3) {
        record.text1 = text(WAVE39);
        record.text2 = text(WAVE39B);
        record.blink2 = 1;
    } else if (system == 6) {
        record.text1 = text(WAVE69);
        record.text2 = text(WAVE69B);
    } else if (system == 10) {
        record.text1 = text(WAVE109);
        record.text2 = text(WAVE109B);
        record.blink2 = 1;
    }
    record.skySpeed = -1;  // the boss is met at a crawl
}

}  // namespace

WaveTitleRecord WaveTitleRecord::forWave(i32 wave)
{
    // Waves count from 1, hence the subtraction: wave 37 is stage 6 of system 3, and wave 110 is
    // stage 9 of system 10.
    const i32 stage = (wave - 1) % 10;
    const i32 system = (wave - 1) / 10;
    WaveTitleRecord record;
    record.text0 = format("%s %d", text(WAVEDEFAULT).c_str(), wave);
    record.text1 = text(WAVEDEFAULTB);
    // Goes from -1 at stage 0 to -10 at stage 9. setBossTitle resets it to -1, but the belt's last
    // stage keeps -10.
    record.skySpeed = -1 - stage;

    if (system == BELT_SYSTEM) {
        setBeltTitle(record, stage);
        return record;
    }
    switch (stage) {
    case 0: record.text1 = text(system == 0 ? WAVE00 : WAVEX0); break;
    case 1: record.text1 = text(WAVEX1); break;
    case 2: record.text1 = text(WAVEX2); break;
    case 3:
        record.text1 = text(WAVEX3);
        record.text2 = text(WAVEX3B);
        record.blink2 = 2;
        break;
    case 7:
        record.text1 = text(WAVEX7);
        record.text2 = text(WAVEX7B);
        break;
    case 8: record.text1 = text(WAVEX8); break;
    case 9: setBossTitle(record, system); break;
    // Stages 4 to 6 end up here.
    default: setMiddleTitle(record, system, stage); break;
    }
    return record;
}
