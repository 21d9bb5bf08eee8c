// The manual pages, as the build writes them, list the methods of the
// table: rownania-cli(1) every key and title as --list-methods prints them,
// rownania(1) every title the comparison window shows, in the table's
// order, in English and in Polish; no marker of a list is left in them.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/roots/method.h"

namespace {

std::string pageText(const std::string& page) {
    std::ifstream in(std::string(ROWNANIA_MAN_DIR) + "/" + page, std::ios::binary);
    EXPECT_TRUE(in) << page;
    std::ostringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str().find("@METHOD"), std::string::npos) << page;
    return text.str();
}

// The page's text with the escapes the method names use replaced by their
// characters and its lines joined into one.
std::string plainText(std::string text) {
    const std::pair<std::string, std::string> escapes[] = {{"\\-", "-"}, {"\\(en", "–"}, {"\n", " "}};
    for (const auto& [escape, character] : escapes)
        for (std::size_t at = text.find(escape); at != std::string::npos;
             at = text.find(escape, at + character.size()))
            text.replace(at, escape.size(), character);
    return text;
}

TEST(ManualPages, CliPagesListEveryKeyAndTitle) {
    for (const char* page : {"rownania-cli.1", "pl/rownania-cli.1"}) {
        SCOPED_TRACE(page);
        const std::string text = pageText(page);
        // the lines of the block after --list-methods, as the program prints them
        const std::size_t option = text.find(".B \\-\\-list\\-methods");
        ASSERT_NE(option, std::string::npos);
        const std::size_t from = text.find(".nf\n", option);
        const std::size_t to = text.find(".fi\n", from);
        ASSERT_NE(to, std::string::npos);
        std::istringstream block(text.substr(from + 4, to - from - 4));
        std::vector<std::string> lines;
        for (std::string line; std::getline(block, line);) lines.push_back(plainText(line));
        ASSERT_EQ(lines.size(), roots::methods().size());
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const roots::Method& method = roots::methods()[i];
            EXPECT_EQ(lines[i], std::string(method.key) + "\t" + method.titleBesideOthers());
        }
    }
}

TEST(ManualPages, WindowPagesNameEveryMethodInOrder) {
    for (const char* page : {"rownania.1", "pl/rownania.1"}) {
        SCOPED_TRACE(page);
        const std::string text = plainText(pageText(page));
        const std::size_t section = text.find("Ctrl+M");
        ASSERT_NE(section, std::string::npos);
        std::size_t from = section;
        for (const roots::Method& method : roots::methods()) {
            const std::size_t at = text.find(method.titleBesideOthers(), from);
            EXPECT_NE(at, std::string::npos) << method.key;
            if (at != std::string::npos) from = at;
        }
    }
}

}  // namespace
