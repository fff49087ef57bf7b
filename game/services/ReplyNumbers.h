#pragma once
// Numbers in the servers' JSON replies, which may come as JSON numbers or as texts of
// decimal digits. Pure functions over the engine's Json layer; nothing here throws or
// converts out of range: a value that does not fit is logged (under `what`) and skipped.
#include <optional>

#include "engine/platform/Json.h"

// A JSON integer, a finite float cut toward zero, or a digit text, when it fits an int.
// Missing (null) gives nullopt silently; a wrong type or a value beyond int is logged.
std::optional<int> replyInt(const tg::Json* field, const char* what);

// "FREQUENCY": a number of at least 1 is taken; otherwise the text form is read; a field
// with neither form counts as 0.
int replyFrequency(const tg::Json* field, const char* what);

// "RATIO": a number other than 0 is taken; otherwise the text form is read; a field with
// neither form counts as 0.
int replyRatio(const tg::Json* field, const char* what);
