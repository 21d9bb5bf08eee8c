/*
 * Compiles function text into a Program in one pass. A Lexer cuts the text into tokens while
 * counting characters rather than bytes, for error positions. Compiler runs a shunting-yard over
 * the tokens: operands are written at once, while operators and brackets wait on a stack until a
 * weaker operator, a closing bracket, a semicolon or the end of text flushes them. Compiler
 * switches between expecting an operand and expecting what follows one, which is how a leading
 * minus becomes negation and how a missing operator is found. It also tracks bracket nesting and
 * the evaluation stack depth, rejecting either beyond its limit, and reports every problem as an
 * ExpressionError.
 */
#include "core/expr/parser.h"

#include <cstddef>
#include <string>
#include <vector>

#include "platform/number_text.h"

namespace expr {

// Quoted in the unknown-name message, so it must list the same names as kFunctions below.
const char* const kFunctionNames = "exp cos sin tan ln log sqrt abs atan asin acos sinh cosh tanh min max";

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }
bool isSeparator(char c) { return c == '.' || c == ','; }
// A byte that continues a UTF-8 character rather than starting one.
bool isContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// A piece of the text for a message, cut short when long.
std::string quoted(std::string_view text) {
    constexpr std::size_t kShown = 20;
    if (text.size() <= kShown) return "'" + std::string(text) + "'";
    return "'" + std::string(text.substr(0, kShown)) + "…'";
}

// text views the compiled string rather than copying it. An End token has empty text and the
// position one past the last character.
struct Token {
    enum Kind { Number, Name, Operator, Open, Close, Semicolon, End };
    Kind kind = End;
    std::string_view text;
    int position = 0;  // 1-based character
};

class Lexer {
public:
    explicit Lexer(std::string_view text) : text_(text) {}

    // Skips whitespace, then decides the kind by the first character. A separator starts a number
    // only when a digit follows it, so ".5" and ",5" are numbers but a lone "." or "," is an
    // error.
    Token next() {
        while (i_ < text_.size() && isSpace(text_[i_])) advance(1);
        Token token;
        token.position = chars_ + 1;
        if (i_ == text_.size()) return token;
        const std::size_t start = i_;
        const char c = text_[i_];
        if (isDigit(c) || (isSeparator(c) && i_ + 1 < text_.size() && isDigit(text_[i_ + 1]))) {
            token.kind = Token::Number;
            readNumber();
        } else if (isLetter(c)) {
            token.kind = Token::Name;
            while (i_ < text_.size() && (isLetter(text_[i_]) || isDigit(text_[i_]))) advance(1);
        } else if (c == '+' || c == '-' || c == '*' || c == '/' || c == '^') {
            token.kind = Token::Operator;
            advance(1);
        } else if (c == '(') {
            token.kind = Token::Open;
            advance(1);
        } else if (c == ')') {
            token.kind = Token::Close;
            advance(1);
        } else if (c == ';') {
            token.kind = Token::Semicolon;
            advance(1);
        } else if (c == ',') {
            // A comma that reaches here cannot belong to a number, so the message points to ';',
            // the argument separator.
            throw ExpressionError(token.position,
                                  "przecinek poza liczbą (argumenty funkcji rozdziela średnik ';')");
        } else if (c == '.') {
            throw ExpressionError(token.position, "kropka poza liczbą");
        } else {
            throw ExpressionError(token.position, "niedozwolony znak" + characterAt(start));
        }
        token.text = text_.substr(start, i_ - start);
        return token;
    }

private:
    // Moves i_ forward and counts one character for each byte that starts one, so the two bytes of
    // 'ą' add 1 to chars_.
    void advance(std::size_t bytes) {
        for (std::size_t end = i_ + bytes; i_ < end; ++i_)
            if (!isContinuation(text_[i_])) ++chars_;
    }

    void digits() {
        while (i_ < text_.size() && isDigit(text_[i_])) advance(1);
    }

    // digits [separator [digits]] [exponent]; the exponent letter counts only
    // when digits follow it, so "2e" is the number 2 and the constant e.
    void readNumber() {
        const std::size_t start = i_;
        const int position = chars_ + 1;
        digits();
        if (i_ < text_.size() && isSeparator(text_[i_])) {
            advance(1);
            digits();
        }
        // The test i_ + 1 < size guarantees a byte after the 'e', so text_[j] is in range.
        if (i_ + 1 < text_.size() && (text_[i_] == 'e' || text_[i_] == 'E')) {
            std::size_t j = i_ + 1;
            if (text_[j] == '+' || text_[j] == '-') ++j;
            if (j < text_.size() && isDigit(text_[j])) {
                // Steps over the 'e' and its optional sign together; for "1e-3", i_ moves two
                // bytes and digits() then reads the 3.
                advance(j - i_);
                digits();
            }
        }
        // A separator that still follows a complete number turns the whole run into one invalid
        // number, so "1.2.3" is reported in one message rather than split into tokens.
        if (i_ < text_.size() && (isSeparator(text_[i_]) || isDigit(text_[i_]))) {
            while (i_ < text_.size() && (isSeparator(text_[i_]) || isDigit(text_[i_]))) advance(1);
            throw ExpressionError(position, "niepoprawna liczba " + quoted(text_.substr(start, i_ - start)));
        }
    }

    // " 'π'" for a whole UTF-8 character at `start`, nothing for a broken,
    // overlong or surrogate one, so that the message stays valid UTF-8.
    std::string characterAt(std::size_t start) const {
        const auto byte = [&](std::size_t k) {
            return start + k < text_.size() ? static_cast<unsigned char>(text_[start + k]) : 0u;
        };
        const unsigned lead = byte(0);
        if (lead < 0x20 || lead == 0x7F) return "";  // a control character
        std::size_t length = 1;
        unsigned low = 0x80, high = 0xBF;  // the allowed range of the second byte
        if (lead >= 0x80) {
            if (lead >= 0xC2 && lead <= 0xDF) {
                length = 2;
            } else if (lead >= 0xE0 && lead <= 0xEF) {
                length = 3;
                // These narrow the second byte's range to refuse overlong forms (E0 80..9F, F0
                // 80..8F), surrogates (ED A0..BF) and code points beyond U+10FFFF (F4 90 and up).
                if (lead == 0xE0) low = 0xA0;
                if (lead == 0xED) high = 0x9F;
            } else if (lead >= 0xF0 && lead <= 0xF4) {
                length = 4;
                if (lead == 0xF0) low = 0x90;
                if (lead == 0xF4) high = 0x8F;
            } else {
                return "";
            }
            // byte() gives 0 past the end of the text, so a character cut off by the end fails
            // this test.
            if (byte(1) < low || byte(1) > high) return "";
            for (std::size_t k = 2; k < length; ++k)
                if (byte(k) < 0x80 || byte(k) > 0xBF) return "";
        }
        return " '" + std::string(text_.substr(start, length)) + "'";
    }

    std::string_view text_;
    std::size_t i_ = 0;
    int chars_ = 0;
};

struct Named {
    const char* name;
    Op op;
};

// Names match whole and case-sensitively, so "X" or "Pi" is an unknown name.
constexpr Named kOperands[] = {{"x", Op::X}, {"p", Op::P}, {"pi", Op::Pi}, {"e", Op::E}};
constexpr Named kFunctions[] = {
    {"exp", Op::Exp},   {"cos", Op::Cos},   {"sin", Op::Sin},   {"tan", Op::Tan},
    {"ln", Op::Ln},     {"log", Op::Log},   {"sqrt", Op::Sqrt}, {"abs", Op::Abs},
    {"atan", Op::Atan}, {"asin", Op::Asin}, {"acos", Op::Acos}, {"sinh", Op::Sinh},
    {"cosh", Op::Cosh}, {"tanh", Op::Tanh}, {"min", Op::Min},   {"max", Op::Max},
};

template <std::size_t N>
const Named* find(const Named (&table)[N], std::string_view name) {
    for (const Named& entry : table)
        if (name == entry.name) return &entry;
    return nullptr;
}

// Binding strength: + - 1, * / 2, unary + - 3, ^ 4 (the only right-associative one).
int precedence(char c) {
    switch (c) {
        case '+':
        case '-':
            return 1;
        case '*':
        case '/':
            return 2;
        default:
            // Only '^' reaches the default, since the lexer makes operator tokens from + - * / ^
            // alone.
            return 4;
    }
}
// Below ^ but above * and /. So -2^2 compiles as -(2^2) = -4, while in -2*3 the 2 is negated
// before the multiplication.
constexpr int kUnaryPrecedence = 3;

Op binaryOp(char c) {
    switch (c) {
        case '+':
            return Op::Add;
        case '-':
            return Op::Sub;
        case '*':
            return Op::Mul;
        case '/':
            return Op::Div;
        default:
            return Op::Pow;
    }
}

// An operator or bracket waiting on the parser's stack.
struct Pending {
    enum Kind { Paren, Call, Prefix, Infix };
    Kind kind;
    Op op = Op::Neg;  // Prefix: Neg, or Add for a unary plus (no instruction)
    int precedence = 0;
    int arguments = 0;  // Call: the arguments begun so far
    std::string_view name = {};
};

}  // namespace

// Shunting-yard over the tokens: operands go straight to the program,
// operators wait on a stack until one that binds less tightly arrives.
class Compiler {
public:
    explicit Compiler(std::string_view text) : lexer_(text) { program_.text_ = text; }

    // Each token is judged by whether an operand is due. previous is taken from last_ rather than
    // token because reading a function name also consumes its '(' and updates last_.
    Program run() {
        bool expectOperand = true;
        Token previous;
        for (;;) {
            const Token token = lexer_.next();
            last_ = token;
            if (expectOperand)
                expectOperand = operand(token, previous);
            else
                expectOperand = afterOperand(token, previous);
            if (token.kind == Token::End) break;
            previous = last_;
        }
        program_.prepare();
        return std::move(program_);
    }

private:
    // A token where an operand must begin; returns whether one still must.
    bool operand(const Token& token, const Token& previous) {
        switch (token.kind) {
            case Token::Number: {
                emitNumber(token);
                return false;
            }
            case Token::Name: {
                if (const Named* named = find(kOperands, token.text)) {
                    emit(named->op);
                    return false;
                }
                if (const Named* function = find(kFunctions, token.text)) {
                    // The '(' must come right after the function name. It opens a Call bracket
                    // with one argument already begun.
                    const Token open = lexer_.next();
                    if (open.kind != Token::Open)
                        throw ExpressionError(open.position, "po nazwie funkcji " + quoted(token.text) +
                                                                 " brak nawiasu otwierającego");
                    openBracket(open, {Pending::Call, function->op, 0, 1, token.text});
                    // Makes '(' the previous token, so that in "sin()" the ')' is reported as a
                    // missing argument, not a missing operand.
                    last_ = open;
                    return true;
                }
                throw ExpressionError(token.position, "nieznana nazwa " + quoted(token.text) +
                                                          " (nazwy: x, p, pi, e i funkcje " + kFunctionNames +
                                                          ")");
            }
            case Token::Operator:
                // A unary plus is stacked as Add so that popOperator can drop it without emitting
                // anything. Both signs bind at kUnaryPrecedence.
                if (token.text == "-" || token.text == "+") {
                    pending_.push_back(
                        {Pending::Prefix, token.text == "-" ? Op::Neg : Op::Add, kUnaryPrecedence});
                    return true;
                }
                throw ExpressionError(token.position,
                                      "brak liczby, nazwy lub nawiasu przed " + quoted(token.text));
            case Token::Open:
                openBracket(token, {Pending::Paren});
                return true;
            case Token::Close:
                // "()" gives empty parentheses and "sin()" a missing argument. Any other ')' here
                // follows an operator or ';', as in "(2+)".
                if (previous.kind == Token::Open && !pending_.empty()) {
                    if (pending_.back().kind == Pending::Call)
                        throw ExpressionError(token.position,
                                              "brak argumentu funkcji " + quoted(pending_.back().name));
                    throw ExpressionError(token.position, "puste nawiasy");
                }
                throw ExpressionError(token.position, "brak liczby, nazwy lub nawiasu przed ')'");
            case Token::Semicolon:
                throw ExpressionError(token.position, "brak argumentu przed ';'");
            case Token::End:
                // previous starts as End, so both tokens are End only for a text that is empty or
                // all whitespace.
                if (previous.kind == Token::End) throw ExpressionError(token.position, "pusty tekst funkcji");
                throw ExpressionError(token.position, "brak liczby, nazwy lub nawiasu na końcu tekstu");
        }
        return true;
    }

    // A token after a complete operand; returns whether an operand must follow.
    bool afterOperand(const Token& token, const Token& previous) {
        switch (token.kind) {
            case Token::Operator: {
                const char c = token.text[0];
                const int strength = precedence(c);
                const bool rightAssociative = c == '^';
                // Pops while the stacked operator binds tighter, or equally when the new one is
                // left-associative. So 8/4/2 emits the first / before stacking the second, while
                // 2^3^2 keeps the first ^ and computes 2^(3^2). A bracket stops the loop.
                while (!pending_.empty() &&
                       (pending_.back().kind == Pending::Prefix || pending_.back().kind == Pending::Infix) &&
                       (pending_.back().precedence > strength ||
                        (pending_.back().precedence == strength && !rightAssociative)))
                    popOperator();
                pending_.push_back({Pending::Infix, binaryOp(c), strength});
                return true;
            }
            case Token::Close: {
                Pending& bracket = closeArgument(token, "nawias zamykający bez otwierającego");
                // Only a Call emits an instruction on closing. Too few arguments are caught here;
                // too many were already caught at ';'.
                if (bracket.kind == Pending::Call) {
                    if (bracket.arguments != arity(bracket.op))
                        throw ExpressionError(token.position, argumentCountMessage(bracket));
                    emit(bracket.op);
                }
                // bracket refers into pending_, so it is removed only after its last use.
                pending_.pop_back();
                --nesting_;
                return false;
            }
            case Token::Semicolon: {
                Pending& bracket = closeArgument(token, "średnik poza nawiasem funkcji");
                if (bracket.kind != Pending::Call)
                    throw ExpressionError(token.position, "średnik poza nawiasem funkcji");
                // Each ';' begins another argument, so max(1;2;3) fails at the second ';'.
                if (++bracket.arguments > arity(bracket.op))
                    throw ExpressionError(token.position, argumentCountMessage(bracket));
                return true;
            }
            case Token::End: {
                while (!pending_.empty()) {
                    // Any bracket still open at the end of the text is an error; only operators
                    // are flushed.
                    if (pending_.back().kind == Pending::Paren || pending_.back().kind == Pending::Call)
                        throw ExpressionError(token.position, "brak nawiasu zamykającego");
                    popOperator();
                }
                return false;
            }
            case Token::Number:
            case Token::Name:
            case Token::Open: {
                std::string reason = "brak znaku działania między " + quoted(previous.text) + " a " +
                                     quoted(token.text) + " (mnożenie trzeba zapisać jawnie, np. 2*x)";
                // In "max(1, 2)" the lexer reads "1," as a number, then 2 arrives where an
                // operator should be, so the message also points to ';'.
                if (previous.kind == Token::Number && isSeparator(previous.text.back()))
                    reason += "; argumenty funkcji rozdziela średnik ';'";
                throw ExpressionError(token.position, reason);
            }
        }
        return true;
    }

    void openBracket(const Token& open, Pending bracket) {
        // Parentheses and function calls share one nesting count.
        if (++nesting_ > kMaxNesting)
            throw ExpressionError(open.position, "nawiasy zagnieżdżone głębiej niż " +
                                                     std::to_string(kMaxNesting) + " poziomów");
        pending_.push_back(bracket);
    }

    // Ends the argument or parenthesis before `token`: the operators waiting
    // since its bracket go to the program, and the bracket is returned.
    Pending& closeArgument(const Token& token, const char* unmatched) {
        while (!pending_.empty() && pending_.back().kind != Pending::Paren &&
               pending_.back().kind != Pending::Call)
            popOperator();
        // An empty stack means no bracket matches. The loop above stops at a bracket and never
        // pops one.
        if (pending_.empty()) throw ExpressionError(token.position, unmatched);
        return pending_.back();
    }

    static std::string argumentCountMessage(const Pending& call) {
        if (arity(call.op) == 1) return "funkcja " + quoted(call.name) + " ma jeden argument";
        return "funkcja " + quoted(call.name) +
               " ma dwa argumenty rozdzielone średnikiem ';' (przecinek należy do liczby)";
    }

    void popOperator() {
        const Pending top = pending_.back();
        pending_.pop_back();
        if (top.kind == Pending::Prefix && top.op == Op::Add) return;  // unary plus
        emit(top.op);
    }

    void emitNumber(const Token& token) {
        // A comma anywhere in the token makes it the separator; readNumber has already rejected a
        // token with two separators.
        const char separator = token.text.find(',') != std::string_view::npos ? ',' : '.';
        Extended value;
        try {
            value = numtext::textToFloat(token.text, separator);
        } catch (const numtext::ConversionError&) {
            throw ExpressionError(token.position, "liczba poza zakresem " + quoted(token.text));
        }
        program_.numbers_.push_back(value);
        program_.numberTexts_.emplace_back(token.text);
        // numbers_ and numberTexts_ grow together, so one index finds both a literal's value and
        // its text.
        Instruction in{Op::Number, static_cast<std::uint16_t>(program_.numbers_.size() - 1)};
        push(in, 1);
    }

    void emit(Op op) {
        // Stack effect: every op up to Number in the enum pushes one value, binary operators and
        // two-argument functions take two and leave one (net -1), and the rest replace their
        // operand (net 0).
        const int change = op <= Op::Number ? 1 : (op >= Op::Add && op <= Op::Pow) || arity(op) == 2 ? -1 : 0;
        push({op, 0}, change);
    }

    void push(Instruction in, int change) {
        program_.code_.push_back(in);
        depth_ += change;
        // stackDepth_ keeps the peak. For 1+2*3 the depth reaches 3 when 3 is pushed, before * and
        // + bring it back to 1.
        if (depth_ > program_.stackDepth_) program_.stackDepth_ = depth_;
        // Reported at character 1, because the depth belongs to the whole expression and not to
        // one place.
        if (depth_ > kMaxStack) throw ExpressionError(1, "wyrażenie zbyt złożone");
    }

    Lexer lexer_;
    Token last_;  // the last token read, the one an error message looks back at
    Program program_;
    std::vector<Pending> pending_;
    int nesting_ = 0;
    int depth_ = 0;
};

Program compile(std::string_view text) {
    // The length is judged before anything is read: a long text costs no
    // more than a count of its characters, and a very long one not even that.
    const std::string tooLong = "tekst funkcji dłuższy niż " + std::to_string(kMaxTextLength) + " znaków";
    // A UTF-8 character takes at most 4 bytes, so a text of more than 4*kMaxTextLength bytes is
    // certainly too long without counting.
    if (text.size() > 4 * static_cast<std::size_t>(kMaxTextLength))
        throw ExpressionError(kMaxTextLength + 1, tooLong);
    int characters = 0;
    for (const char c : text)
        if (!isContinuation(c)) ++characters;
    // Position kMaxTextLength + 1 is the first character past the allowed length.
    if (characters > kMaxTextLength) throw ExpressionError(kMaxTextLength + 1, tooLong);
    return Compiler(text).run();
}

}  // namespace expr
