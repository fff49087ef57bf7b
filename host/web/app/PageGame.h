#pragma once
// The game in a browser page: prepares the store (in the folder pre.js loaded from
// IndexedDB), the settings from the page address, the bridge and the canvas, launches the
// game and hands the frame loop to the browser (one frame per animation-frame callback).
// The page's events come back through the functions below (PageExports.cpp wires them).
#include <string>

namespace tg::web {

// Starts the game; returns at once, the browser then calls the frame. 0 when started.
int startPageGame();

// The page went hidden (true) or visible again (false).
void pageVisibility(bool hidden);
// The save as `terraguard save export` writes it.
std::string pageExportSave();
// Replaces the save by an export's text, stops the game and copies the save to the
// browser's storage; the page reloads when that copy ends. False, touching nothing, with
// `error` set, when the text is not an export of ours.
bool pageImportSave(const std::string& text, std::string& error);
// Moves the game's clock on (only when the page was opened with ?clock=, for tests).
bool pageAdvanceClock(double seconds);
// The browser's copy of the save folder ended.
void pageWriteBackDone(bool ok, const std::string& error);

}  // namespace tg::web
