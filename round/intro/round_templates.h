#pragma once
// The round's intro and outro templates, built in code with generated art: "IntroTexts",
// "OutroTexts", "LastHurrayTexts" and the last hurray's "QMExplosion". Each is placed at the board centre under the board's
// entity container (one unit a cell) and is started by its sequencer, never by itself.
namespace RoundTemplates {

void RegisterIntroAndOutro();

}  // namespace RoundTemplates
