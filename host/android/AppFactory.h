#pragma once
// Builds the process's one application delegate (which builds the Game record) and keeps it
// for the life of the process. A second call does nothing.
void createApplicationDelegate();
