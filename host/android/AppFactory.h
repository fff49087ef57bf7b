#pragma once
// Builds the process's one application delegate (which builds the saved record) and keeps it
// for the life of the process. A second call does nothing.
void createApplicationDelegate();
