// Address redaction: whatever text holds "scheme://user:password@host/?token", the password
// and the token never reach the output.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/platform/RedactAddress.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string noise(reinterpret_cast<const char*>(data), size);
    // The fuzzer's bytes surround and split a known address; its secrets must not survive.
    const size_t cut = noise.size() / 2;
    const std::string text = noise.substr(0, cut) + " https://pl:Zx9Secret@h.example/p?tok=Qw8Token " +
                             noise.substr(cut);
    const std::string shown = tg::redactAddresses(text);
    const bool planted = noise.find("Zx9Secret") == std::string::npos && noise.find("Qw8Token") == std::string::npos;
    if (planted && (shown.find("Zx9Secret") != std::string::npos || shown.find("Qw8Token") != std::string::npos))
        __builtin_trap();
    (void)tg::redactAddresses(noise);
    return 0;
}
