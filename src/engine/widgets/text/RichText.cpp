/*
 * Turns a string into the list of letters that layout and painting work from, walking it once from
 * front to back. At each position ReadRichText first tries to take a tag and, where it finds none,
 * takes one character instead. Tags change the reader's settings, and each letter is stamped with
 * those in force when it is added. Shaping comes last, over the whole list, because it depends on
 * a letter's neighbours.
 */
#include "engine/widgets/text/RichText.h"

#include "engine/base/Strings.h"
#include "engine/widgets/text/Font.h"
#include "engine/widgets/text/Shaping.h"

namespace tolvane::engine {

namespace {

/// The tag that stands for a plain "<".
constexpr std::string_view kLessThan = "lt";
// Counts both angle brackets, so the search for ">" covers 24 bytes from the "<".
constexpr std::size_t kLongestTag = 24;

/// A setting that tags change and their closing tags restore.
template <class Value>
class Nested {
public:
    explicit Nested(Value outermost) : outermost(outermost) {}

    Value Current() const { return opened.empty() ? outermost : opened.back(); }

    /// Answers whether the tag was well formed.
    template <class Read>
    bool Apply(bool closing, const std::optional<Read>& value) {
        // A closing tag with nothing open changes nothing, yet counts as well formed and is not
        // shown. An inner value replaces the outer one: 50% inside 200% gives 0.5, and closing it
        // brings back 2.0.
        if (closing && !opened.empty()) {
            opened.pop_back();
        } else if (!closing && value) {
            opened.push_back(*value);
        }
        return closing || value;
    }

private:
    Value outermost;
    std::vector<Value> opened;
};

class Reader {
public:
    Reader(float fontSize, std::vector<Letter>& letters) : fontSize(fontSize), letters(letters) {
        letters.clear();
    }

    /// Sets what the game's typeface cannot draw alone.
    void Finish(bool leftToRight) {
        if (shapes) {
            ShapeLetters(letters, leftToRight);
        }
    }

    void TakeCharacter(std::string_view& text) {
        const char32_t codePoint = TakeCodePoint(text);
        if (codePoint == U'\n') {
            Add({.codePoint = codePoint});
        } else if (codePoint >= U' ' || codePoint == U'\t') {
            // A tab becomes a space; other control characters, such as a carriage return, are
            // consumed without adding a letter.
            AddCharacter(std::max(codePoint, U' '));
        }
    }

    bool TakeTag(std::string_view& text) {
        const std::size_t end = text.starts_with('<') ? text.substr(0, kLongestTag).find('>') : text.npos;
        // A refused tag leaves `text` untouched, so its "<" is then read as a character: in
        // "<b<br>", "<b" is shown and the line still breaks.
        if (end == text.npos || !ApplyTag(text.substr(1, end - 1))) {
            return false;
        }
        text.remove_prefix(end + 1);
        return true;
    }

private:
    bool ApplyTag(std::string_view tag) {
        const bool closing = tag.starts_with('/');
        tag.remove_prefix(closing ? 1 : 0);
        const std::string_view name = tag.substr(0, tag.find('='));
        // The cap keeps substr from starting past the end, which would throw: "br" has no "=", so
        // min(3, 2) gives an empty value.
        const std::string_view value = tag.substr(std::min(name.size() + 1, tag.size()));
        if (name == "size") {
            return scale.Apply(closing, ReadEms(value));
        }
        if (name == "cspace") {
            return spacing.Apply(closing, ReadEms(value));
        }
        if (name == "voffset") {
            return rise.Apply(closing, ReadEms(value));
        }
        if (name == "color") {
            return color.Apply(closing, Color::Parse(value));
        }
        return !closing && AddNamed(name, value);
    }

    bool AddNamed(std::string_view name, std::string_view value) {
        if (name == "br") {
            Add({.codePoint = U'\n'});
        } else if (name == kLessThan) {
            AddCharacter(U'<');
        } else if (const int sprite = ParseNumber<int>(value).value_or(-1); name == "sprite" && sprite >= 0) {
            Add({.sprite = sprite, .advance = Letter::kSpriteSize});
        } else {
            return false;
        }
        return true;
    }

    // With a `fontSize` of 40, "130%" gives 1.3, "0.1em" gives 0.1 and "20" gives 0.5. "1e3" is
    // refused, as its unit would be "e3".
    std::optional<float> ReadEms(std::string_view value) const {
        const std::string_view digits = value.substr(0, value.find_first_of("%e"));
        const std::string_view unit = value.substr(digits.size());
        const std::optional<float> number = ParseNumber<float>(digits);
        if (!number || !(unit.empty() || unit == "%" || unit == "em")) {
            return std::nullopt;
        }
        return unit == "em" ? *number : *number / (unit == "%" ? 100.0f : fontSize);
    }

    void AddCharacter(char32_t codePoint) {
        Add({.codePoint = codePoint, .advance = Font::Advance(codePoint)});
        shapes |= !Font::IsPlain(codePoint);
    }

    void Add(Letter letter) {
        letter.scale = scale.Current();
        // Spacing grows with the letter: an advance of 0.5 and spacing of 0.1 at scale 2 give 1.2.
        // SetRun takes the spacing back out by the same formula, so the two must change together.
        letter.advance = (letter.advance + spacing.Current()) * letter.scale;
        letter.rise = rise.Current();
        letter.color = color.Current();
        letters.push_back(letter);
    }

    float fontSize;
    std::vector<Letter>& letters;
    Nested<float> scale{1.0f};
    Nested<float> spacing{0.0f};
    Nested<float> rise{0.0f};
    Nested<std::optional<Color>> color{std::nullopt};
    // One character that is not plain raises this for the whole text. Otherwise shaping is skipped
    // and the letters keep level 0.
    bool shapes = false;
};

}  // namespace

void ReadRichText(std::string_view text, float fontSize, std::vector<Letter>& letters) {
    Reader reader(fontSize, letters);
    while (!text.empty()) {
        if (!reader.TakeTag(text)) {
            reader.TakeCharacter(text);
        }
    }
    // The game's own words, with any name put into them.
    reader.Finish(true);
}

void ReadPlainText(std::string_view text, std::vector<Letter>& letters) {
    Reader reader(1.0f, letters);
    while (!text.empty()) {
        reader.TakeCharacter(text);
    }
    reader.Finish(false);
}

std::string Verbatim(std::string_view text) {
    std::string escaped;
    for (const char byte : text) {
        // In UTF-8 the byte of "<" is never part of a longer character, so bytes can be tested
        // singly.
        escaped += byte == '<' ? Concat('<', kLessThan, '>') : ToText(byte);
    }
    return escaped;
}

}  // namespace tolvane::engine
