#pragma once
// Two facts many battlefield parts read fresh each time: the stored tutorial status and
// whether the host is a tablet (which shifts several layouts).
int tutorialStatus();
bool isTablet();
