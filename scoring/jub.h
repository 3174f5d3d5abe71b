// The settings and scores file "start.jub": options, player names and the high-score table.
#pragma once

// Reads the file into the globals once at start-up; writes the built-in values when it is missing.
void OpenJUB();
// Writes the globals to the file whole; on failure the game goes on with what it has in memory.
void SaveJUB();
