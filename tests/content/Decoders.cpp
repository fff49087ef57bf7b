/*
 * Reads pictures, sounds and fonts through cairo, libjpeg, FreeType, the lame program and a
 * hand-written walk over MPEG frames, and reduces each to a size, a duration, samples or a yes or
 * no. Failure comes back as an empty optional, an empty vector or false. The readers keep no state
 * between calls, but decodeMp3Samples overwrites and then deletes the scratch file it is given.
 */
#include "Decoders.h"

#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <jpeglib.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <csetjmp>
#include <cstring>
#include <fstream>
#include <sstream>

extern char** environ;

namespace content_check {

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::optional<PictureSize> decodePng(const std::string& path) {
    cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
    std::optional<PictureSize> out;
    // Cairo returns a surface object even when loading fails, so the status tells success and the
    // object is destroyed either way.
    if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS)
        out = PictureSize{cairo_image_surface_get_width(s), cairo_image_surface_get_height(s)};
    cairo_surface_destroy(s);
    return out;
}

namespace {
// mgr has to stay the first member: libjpeg passes back a pointer to it, which onJpegError casts
// to the whole struct to reach jump.
struct JpegError {
    jpeg_error_mgr mgr;
    jmp_buf jump;
};
void onJpegError(j_common_ptr info) { std::longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1); }
}  // namespace

std::optional<PictureSize> decodeJpeg(const std::string& path) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return std::nullopt;
    jpeg_decompress_struct cinfo;
    JpegError err;
    cinfo.err = jpeg_std_error(&err.mgr);
    // The default handler would end the process; this one returns to the setjmp below with value
    // 1.
    err.mgr.error_exit = onJpegError;
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&cinfo);
        std::fclose(f);
        return std::nullopt;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_stdio_src(&cinfo, f);
    jpeg_read_header(&cinfo, TRUE);
    jpeg_start_decompress(&cinfo);
    std::vector<unsigned char> row(static_cast<size_t>(cinfo.output_width) * cinfo.output_components);
    // The size is known before this loop; decoding the rows makes a fatal error in the picture
    // data count too.
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW rows[1] = {row.data()};
        jpeg_read_scanlines(&cinfo, rows, 1);
    }
    PictureSize size{static_cast<int>(cinfo.output_width), static_cast<int>(cinfo.output_height)};
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    std::fclose(f);
    return size;
}

std::optional<Mp3Info> parseMp3(const std::string& path) {
    const std::string data = readFile(path);
    const auto* p = reinterpret_cast<const unsigned char*>(data.data());
    size_t pos = 0;
    // An ID3v2 tag gives its length in four bytes of seven bits, without its 10-byte header. Bytes
    // 0, 0, 2, 1 mean 2 * 128 + 1 = 257, so the search starts at 267.
    if (data.size() > 10 && std::memcmp(p, "ID3", 3) == 0)
        pos = 10 + ((p[6] & 0x7f) << 21 | (p[7] & 0x7f) << 14 | (p[8] & 0x7f) << 7 | (p[9] & 0x7f));
    static const int bitrates1[16] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0};
    static const int bitrates2[16] = {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0};
    static const int rates[3][3] = {{44100, 48000, 32000}, {22050, 24000, 16000}, {11025, 12000, 8000}};
    Mp3Info info;
    double samples = 0;
    while (pos + 4 <= data.size()) {
        const uint32_t h = uint32_t(p[pos]) << 24 | uint32_t(p[pos + 1]) << 16 | uint32_t(p[pos + 2]) << 8 | p[pos + 3];
        if ((h >> 21) != 0x7ff) {
            if (info.frames == 0) { ++pos; continue; }  // junk before the first frame
            break;
        }
        const int version = (h >> 19) & 3, layer = (h >> 17) & 3, brIndex = (h >> 12) & 15, srIndex = (h >> 10) & 3;
        // Layer value 1 means Layer III. The other refused values are reserved or give no usable
        // frame length.
        if (version == 1 || layer != 1 || brIndex == 0 || brIndex == 15 || srIndex == 3) return std::nullopt;
        const bool mpeg1 = version == 3;
        const int rate = rates[mpeg1 ? 0 : (version == 2 ? 1 : 2)][srIndex];
        const int bitrate = (mpeg1 ? bitrates1 : bitrates2)[brIndex] * 1000;
        const int padding = (h >> 9) & 1;
        // MPEG-1 at 128 kbit/s and 44100 Hz gives 144 * 128000 / 44100 = 417 bytes, or 418 with
        // padding; the next header is expected there.
        const int length = (mpeg1 ? 144 : 72) * bitrate / rate + padding;
        const int channels = ((h >> 6) & 3) == 3 ? 1 : 2;
        if (info.frames == 0) {
            info.sampleRate = rate;
            info.channels = channels;
            // The tag follows the side information, whose size depends on version and channels.
            const size_t side = mpeg1 ? (channels == 1 ? 17 : 32) : (channels == 1 ? 9 : 17);
            const size_t tag = pos + 4 + side;
            if (tag + 4 <= data.size() &&
                (std::memcmp(p + tag, "Info", 4) == 0 || std::memcmp(p + tag, "Xing", 4) == 0))
                info.hasInfoTag = true;
        }
        if (pos + length > data.size()) break;
        ++info.frames;
        samples += mpeg1 ? 1152 : 576;
        pos += static_cast<size_t>(length);
    }
    if (info.frames == 0) return std::nullopt;
    info.seconds = samples / info.sampleRate;
    return info;
}

std::vector<int16_t> decodeMp3Samples(const std::string& path, const std::string& scratchWav) {
    std::vector<std::string> args = {"lame", "--quiet", "--decode", path, scratchWav};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, "lame", nullptr, nullptr, argv.data(), environ) != 0) return {};
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
    const std::string wav = readFile(scratchWav);
    std::remove(scratchWav.c_str());
    // Skips the chunk's 4-byte name and 4-byte size and takes all that follows; an odd last byte
    // is dropped.
    const size_t data = wav.find("data");
    if (data == std::string::npos || data + 8 > wav.size()) return {};
    std::vector<int16_t> out((wav.size() - data - 8) / 2);
    std::memcpy(out.data(), wav.data() + data + 8, out.size() * 2);
    return out;
}

bool fontCovers(const std::string& path, const std::string& sample) {
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib) != 0) return false;
    FT_Face face = nullptr;
    bool ok = FT_New_Face(lib, path.c_str(), 0, &face) == 0;
    for (size_t i = 0; ok && i < sample.size();) {
        // UTF-8 to a code point
        const unsigned char c = static_cast<unsigned char>(sample[i]);
        uint32_t cp = c;
        // The lead byte tells how many continuation bytes follow, each adding six bits. For E3 83
        // 9E extra is 2: E3 & 0F = 3, then 3 << 6 | 03 = C3, then C3 << 6 | 1E = 30DE.
        int extra = c >= 0xf0 ? 3 : c >= 0xe0 ? 2 : c >= 0xc0 ? 1 : 0;
        if (extra) cp = c & (0x3f >> extra);
        for (int k = 1; k <= extra; ++k) cp = (cp << 6) | (static_cast<unsigned char>(sample[i + k]) & 0x3f);
        i += 1 + extra;
        // Index 0 means the font has no glyph for the character; spaces are not required.
        if (cp != ' ' && FT_Get_Char_Index(face, cp) == 0) ok = false;
    }
    if (face) FT_Done_Face(face);
    FT_Done_FreeType(lib);
    return ok;
}

}  // namespace content_check
