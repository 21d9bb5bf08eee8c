#pragma once
// The picture formats the plot is written in, named by a file's extension.
// Free of Qt, so that the companion program checks a name without it.
#include <algorithm>
#include <array>
#include <cctype>
#include <optional>
#include <string_view>

enum class PictureFormat { Svg, Pdf, Png, Wmf };

struct PictureFormatName {
    PictureFormat format;
    std::string_view extension;  // without the dot, lower case
};

// In the order the save dialog lists them.
inline constexpr std::array<PictureFormatName, 4> kPictureFormats = {{
    {PictureFormat::Svg, "svg"},
    {PictureFormat::Pdf, "pdf"},
    {PictureFormat::Png, "png"},
    {PictureFormat::Wmf, "wmf"},
}};

// The format named by the extension of `fileName` (case ignored), or
// nothing for another or no extension.
inline std::optional<PictureFormat> pictureFormatOfFileName(std::string_view fileName) {
    const std::size_t slash = fileName.find_last_of('/');
    const std::string_view base = slash == std::string_view::npos ? fileName : fileName.substr(slash + 1);
    const std::size_t dot = base.find_last_of('.');
    if (dot == std::string_view::npos) return std::nullopt;
    const std::string_view extension = base.substr(dot + 1);
    for (const PictureFormatName& known : kPictureFormats)
        if (std::equal(extension.begin(), extension.end(), known.extension.begin(), known.extension.end(),
                       [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; }))
            return known.format;
    return std::nullopt;
}
