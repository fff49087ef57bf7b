#pragma once
// The three type faces every label is set in, chosen here alone from the language the host
// sets before the launch: regular for running text, bold for captions and values, display
// for titles and numbers.
#include <string>

namespace fonts {

struct Faces {
    std::string regular, bold, display;
};

// The faces of one language.
const Faces& forLanguage(bool japanese);
// The faces of the language the game runs in.
const Faces& current();

inline const std::string& regular() { return current().regular; }
inline const std::string& bold() { return current().bold; }
inline const std::string& display() { return current().display; }

}  // namespace fonts
