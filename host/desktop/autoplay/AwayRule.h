#pragma once
// When the automatic player leaves the game and for how long, as a pure rule: it plays a
// session of game time, then goes away for a time that grows with the game (the opened
// bands it sees: a short break at the start, a night and a working day once the field is
// tall), spread by a draw from the player's own seeded generator so two runs with one seed
// leave at the same moments for the same lengths.
namespace tg::desktop {

struct AwayRule {
    double sessionSeconds = 300;      // game time played between two leavings
    double firstAwaySeconds = 1200;   // with one band open
    double growthPerBand = 2;         // each band opened doubles it
    double longestAwaySeconds = 16 * 3600.0;  // a night and a working day
    double scale = 1;                 // stretches every away (a run in a hurry)

    // Seconds away with `bands` opened (1..10) and a draw `u` in [0, 1): the length for
    // the bands, times 0.75..1.25 by the draw, at most the longest, times the scale.
    double awaySeconds(int bands, double u) const;
};

}  // namespace tg::desktop
