// Reading a problem file's JSON text into plain values.
//
// The text is read through the JSON library's event interface rather than
// into its tree whole: a tree takes many times the bytes of its text, and a
// file of deeply nested lists or of a million empty ones would ask for
// gigabytes before anything could be refused. So the packings, nearly all of a
// large file, go straight into their vectors as they are read, each checked
// for its shape and held to the number a file may have; the rest, a few
// thousand values in any file the program writes, is built as a tree no deeper
// than the format nests and no larger than kMaxTreeValues, and then taken to
// its place key by key.
#include "engine/problemfile/ProblemFile.h"
#include "engine/problemfile/StoredProblem.h"

#include "model/FileErrors.h"
#include "model/Polyomino.h"
#include "model/RecordLimits.h"

#include <nlohmann/json.hpp>

#include <array>
#include <limits>
#include <string>

namespace {

using Json = nlohmann::json;

// The root object, "pieces", a piece, its "orientations", one orientation.
constexpr std::size_t kMaxDepth = 5;
// Past what any file holds outside its packings: 64 pieces of 8 orientations
// take under 5000 values, a box of 512 cells and the fixed pieces in it
// under 5000 more.
constexpr std::size_t kMaxTreeValues = 1 << 16;

// Adds the quotes and escapes nothing; text that comes from the file goes through Printable first.
std::string Quoted(std::string_view text)
{
    std::string quoted = "\"";
    quoted += std::string(text) + "\"";
    return quoted;
}

// Keeps messages to one line of plain ASCII by showing any other byte as a question mark, a line
// break included. It works on bytes, so a character of two bytes in UTF-8 becomes two marks.
std::string Printable(std::string_view text)
{
    std::string shown;
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // The byte is compared as unsigned because a plain char may be signed, which would make
        // bytes from 0x80 up negative.
        shown += byte >= 0x20 && byte < 0x7F ? c : '?';
    }
    return shown;
}

// The events of the JSON parser: the packings into their vectors, everything
// else into a tree. The first refusal is kept in Error and ends the parse.
class Reader {
public:
    // The results may be used only when the parse returned true. After a refusal Root and Packings
    // hold whatever had been read so far, and Error holds the reason.
    Json Root;
    bool HasPackings = false;
    std::vector<ProblemPacking> Packings;
    std::string Error;

    bool null() { return Value(nullptr); }
    bool boolean(bool value) { return Value(value); }
    // The library reports integers with a minus sign here and the others through number_unsigned.
    // Both pass the value twice: as 64 bits for the range test and as JSON for the tree or the
    // message.
    bool number_integer(Json::number_integer_t value) { return Number(value, value); }
    bool number_unsigned(Json::number_unsigned_t value)
    {
        // A value past the signed range is pinned to its largest number, which Number still
        // refuses inside a packing as too large for 32 bits, while the raw value keeps the digits
        // for the message.
        const bool fits = value <= static_cast<Json::number_unsigned_t>(std::numeric_limits<std::int64_t>::max());
        return Number(fits ? static_cast<std::int64_t>(value) : std::numeric_limits<std::int64_t>::max(), value);
    }
    // Goes to Value even inside a packing, where it is refused by shape, so 2.0 is not accepted as
    // a piece number.
    bool number_float(Json::number_float_t value, const Json::string_t&) { return Value(value); }
    bool string(Json::string_t& value) { return Value(std::move(value)); }
    bool binary(Json::binary_t&) { return Refuse("the text holds binary data"); }

    bool start_object(std::size_t)
    {
        if (InPackings() || AwaitingPackings) {
            return RefuseShape();
        }
        return Open(Json::object());
    }

    bool key(Json::string_t& name)
    {
        // With one container open, a key can only belong to the root object. A key "packings"
        // deeper down takes the ordinary path into the tree, where CheckKeys refuses it as
        // unknown.
        if (Stack.size() == 1 && name == "packings") {
            if (HasPackings) {
                return Refuse("the key \"packings\" appears twice in one object");
            }
            HasPackings = true;
            // The key is not put into the tree, so the list has no place in Root; HasPackings
            // alone records that it was there. Until the next value starts, anything but a list is
            // refused.
            AwaitingPackings = true;
            return true;
        }
        // Must be tested here, because Insert would silently replace the earlier value and the
        // tree could no longer show that there had been two.
        if (Stack.back()->contains(name)) {
            return Refuse("the key " + Quoted(Printable(name)) + " appears twice in one object");
        }
        Key = std::move(name);
        return true;
    }

    bool end_object()
    {
        Stack.pop_back();
        return true;
    }

    // Each opening bracket inside the packings moves one level down, List to Packing to Entry, and
    // end_array moves back up. These lists never touch Stack, so they count neither towards the
    // depth nor towards the tree's values.
    bool start_array(std::size_t)
    {
        if (AwaitingPackings) {
            AwaitingPackings = false;
            InPacking = Level::List;
            return true;
        }
        switch (InPacking) {
        case Level::None: return Open(Json::array());
        case Level::List:
            // Tested before the new packing is added, so the vector never grows past the limit;
            // the same holds for the entries of a packing below.
            if (Packings.size() == static_cast<std::size_t>(kMaxProblemPackings)) {
                return Refuse("it holds more than " + std::to_string(kMaxProblemPackings) + " packings");
            }
            Packings.emplace_back();
            InPacking = Level::Packing;
            return true;
        case Level::Packing:
            if (Packings.back().size() == static_cast<std::size_t>(MAX_BOX_CAPACITY)) {
                return Refuse(PackingName() + " holds more than " + std::to_string(MAX_BOX_CAPACITY)
                              + " pieces, more than a box has cells");
            }
            // Entry is reused for all entries, and only this reset separates one from the next.
            Filled = 0;
            InPacking = Level::Entry;
            return true;
        case Level::Entry: return RefuseShape();
        }
        return true;
    }

    bool end_array()
    {
        switch (InPacking) {
        case Level::None: Stack.pop_back(); return true;
        case Level::List: InPacking = Level::None; return true;
        case Level::Packing: InPacking = Level::List; return true;
        case Level::Entry: break;
        }
        // Catches entries that are too short; a fifth number has already been refused in Number.
        if (Filled != 4) {
            return RefuseShape();
        }
        // Pieces and orientations are numbered from 1 in the text.
        if (Entry[0] < 1 || Entry[1] < 1) {
            return Refuse(EntryName() + " [" + std::to_string(Entry[0]) + ", " + std::to_string(Entry[1]) + ", "
                          + std::to_string(Entry[2]) + ", " + std::to_string(Entry[3])
                          + "]: pieces and orientations are numbered from 1");
        }
        // The entry [2, 1, 8, 4] becomes piece 1, orientation 0, anchor (8, 4). Having tested that
        // both numbers are at least 1, the subtraction cannot overflow. Whether the piece exists
        // and fits is left to CheckPacking.
        Packings.back().push_back({Entry[0] - 1, Entry[1] - 1, {Entry[2], Entry[3]}});
        InPacking = Level::Packing;
        return true;
    }

    bool parse_error(std::size_t, const std::string&, const Json::exception& error)
    {
        // "[json.exception.parse_error.101] parse error at line 2, column 7: syntax error ..."
        std::string what = error.what();
        const std::size_t at = what.find("parse error at ");
        what = at == std::string::npos ? what : what.substr(at + 15);
        return Refuse("the text is no JSON: " + Printable(what));
    }

private:
    // Where the parse stands: outside the packings, in their list between packings, in a packing
    // between entries, or among an entry's numbers.
    enum class Level { None, List, Packing, Entry };

    bool InPackings() const { return InPacking != Level::None; }

    std::string PackingName() const { return "packing " + std::to_string(Packings.size()); }
    std::string EntryName() const
    {
        // An entry joins its packing only when it is complete, so the one being read is numbered
        // one past the size. A packing is added when it opens, so PackingName uses the size as it
        // is.
        return PackingName() + ", entry " + std::to_string(Packings.back().size() + 1);
    }

    // Returns false so that an event can end the parse with "return Refuse(...)". Only the first
    // reason is kept.
    bool Refuse(std::string why)
    {
        if (Error.empty()) {
            Error = std::move(why);
        }
        return false;
    }

    bool RefuseShape()
    {
        if (AwaitingPackings) {
            return Refuse("\"packings\" is not a list of packings");
        }
        switch (InPacking) {
        case Level::None: break;
        case Level::List: return Refuse("packing " + std::to_string(Packings.size() + 1) + " is not a list of entries");
        case Level::Packing:
        case Level::Entry: return Refuse(EntryName() + " is not a list of four whole numbers [piece, orientation, x, y]");
        }
        return Refuse("the text is not laid out as a problem file");
    }

    // Inside an entry the number goes into Entry; outside the packings it goes into the tree as
    // raw, which preserves whether it was signed, something WholeNumber relies on.
    bool Number(std::int64_t value, Json raw)
    {
        if (!InPackings() && !AwaitingPackings) {
            return Value(std::move(raw));
        }
        // The test for a fourth number already stored also keeps the write below inside the array.
        if (InPacking != Level::Entry || Filled == 4) {
            return RefuseShape();
        }
        if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max()) {
            return Refuse(EntryName() + " holds " + raw.dump() + ", a number too large for it");
        }
        Entry[static_cast<std::size_t>(Filled++)] = static_cast<std::int32_t>(value);
        return true;
    }

    bool Value(Json value)
    {
        if (InPackings() || AwaitingPackings) {
            return RefuseShape();
        }
        return Insert(std::move(value)) != nullptr;
    }

    bool Open(Json container)
    {
        // Tested before inserting, so an opening bracket too many adds nothing. Five open
        // containers are enough for an orientation's list, whose codes are plain values and open
        // nothing.
        if (Stack.size() == kMaxDepth) {
            return Refuse("it nests lists and objects deeper than a problem file does");
        }
        Json* placed = Insert(std::move(container));
        if (placed != nullptr) {
            Stack.push_back(placed);
        }
        return placed != nullptr;
    }

    // Puts a value where the parse stands. An element's address stays valid
    // while it is open, since its list grows only once it is closed.
    Json* Insert(Json value)
    {
        // Counts containers as well as plain values, and bounds the tree however the text is
        // shaped: a list of a million empty lists is refused at value 65537.
        if (++TreeValues > kMaxTreeValues) {
            Refuse("it holds more values outside its packings than any problem file");
            return nullptr;
        }
        if (Stack.empty()) {
            Root = std::move(value);
            return &Root;
        }
        Json& top = *Stack.back();
        if (top.is_array()) {
            top.push_back(std::move(value));
            return &top.back();
        }
        // Uses the name left by the last key event. One Key is enough for all depths, since a
        // container is placed under its name when it opens, before any key inside it overwrites
        // Key.
        Json& placed = top[Key];
        placed = std::move(value);
        return &placed;
    }

    // The open containers from the root inwards, as pointers into Root. A Reader must therefore
    // stay where it is during a parse; a copy would point into the original's tree.
    std::vector<Json*> Stack;
    std::string Key;
    std::size_t TreeValues = 0;
    bool AwaitingPackings = false;
    Level InPacking = Level::None;
    std::array<std::int32_t, 4> Entry{};
    int Filled = 0;
};

// For the steps after the parse. Inside Reader the member of the same name hides this one and
// returns false instead of throwing.
[[noreturn]] void Refuse(const std::string& why)
{
    throw FileFormatError(why);
}

// Refuses keys the object should not have and keys it lacks.
void CheckKeys(const Json& object, const std::string& where, std::initializer_list<const char*> required,
               std::initializer_list<const char*> optional = {})
{
    // Unknown keys are reported before missing ones, so a misspelt key is named as it stands in
    // the file rather than as the key that it should have been.
    for (const auto& [name, value] : object.items()) {
        bool known = false;
        for (const char* k : required) {
            known = known || name == k;
        }
        for (const char* k : optional) {
            known = known || name == k;
        }
        if (!known) {
            Refuse(where + " has the unknown key " + Quoted(Printable(name)));
        }
    }
    for (const char* k : required) {
        if (!object.contains(k)) {
            Refuse(where + " lacks the key " + Quoted(k));
        }
    }
}

// Hands back the same value, so that a check can be written around an access; the result lives as
// long as the tree does.
const Json& ObjectAt(const Json& value, const std::string& what)
{
    if (!value.is_object()) {
        Refuse(what + " is not an object {...}");
    }
    return value;
}

const Json& ListAt(const Json& value, const std::string& what)
{
    if (!value.is_array()) {
        Refuse(what + " is not a list [...]");
    }
    return value;
}

std::int32_t WholeNumber(const Json& value, const std::string& what)
{
    // True for signed and unsigned integers and false for 2.0, which the library holds as a
    // floating-point number.
    if (!value.is_number_integer()) {
        Refuse(what + " is not a whole number");
    }
    // The parser stores numbers without a minus sign as unsigned, which can only be too large, and
    // the others as signed, which can only be too small. One comparison for each sort therefore
    // covers the 32-bit range.
    if (value.is_number_unsigned() ? value.get<std::uint64_t>() > std::numeric_limits<std::int32_t>::max()
                                   : value.get<std::int64_t>() < std::numeric_limits<std::int32_t>::min()) {
        Refuse(what + " is " + value.dump() + ", a number too large for it");
    }
    return value.get<std::int32_t>();
}

// A piece's or an orientation's number, counted from 1 in the text and from 0 here.
std::int32_t Numbered(const Json& value, const std::string& what)
{
    const std::int32_t number = WholeNumber(value, what);
    if (number < 1) {
        Refuse(what + " is " + std::to_string(number) + "; pieces and orientations are numbered from 1");
    }
    return number - 1;
}

GridCell CellAt(const Json& value, const std::string& what)
{
    // The length is settled before the two elements are looked at, so a shorter list is refused
    // without being indexed.
    if (!value.is_array() || value.size() != 2 || !value[0].is_number_integer() || !value[1].is_number_integer()) {
        Refuse(what + " is not a cell [x, y] of two whole numbers");
    }
    return {WholeNumber(value[0], what + ": its x"), WholeNumber(value[1], what + ": its y")};
}

std::vector<GridCell> CellsAt(const Json& value, const std::string& what, const std::string& cell)
{
    std::vector<GridCell> cells;
    for (const Json& item : ListAt(value, what)) {
        // The cell's number is taken from the size before it is added, so the first is "cell 1".
        // Order, repeats and grid bounds are left to CheckCellList.
        cells.push_back(CellAt(item, cell + " " + std::to_string(cells.size() + 1)));
    }
    return cells;
}

StoredPiece PieceAt(const Json& value, const std::string& where)
{
    // Must come before the lookups below: on a const value the library's [] may not be used with a
    // key that is absent.
    CheckKeys(ObjectAt(value, where), where, {"squares", "count", "orientations"});
    StoredPiece piece;
    piece.squares = WholeNumber(value["squares"], where + ": \"squares\"");
    if (piece.squares < 1 || piece.squares > MAX_PIECE_SIZE) {
        Refuse(where + " has " + std::to_string(piece.squares) + " squares; a piece has 1 to "
               + std::to_string(MAX_PIECE_SIZE));
    }
    const Json& orientations = ListAt(value["orientations"], where + ": \"orientations\"");
    if (orientations.empty() || orientations.size() > static_cast<std::size_t>(Polyomino::MAX_ORIENTATIONS)) {
        Refuse(where + " has " + std::to_string(orientations.size()) + " orientations; a piece has 1 to "
               + std::to_string(Polyomino::MAX_ORIENTATIONS));
    }
    piece.orientations = static_cast<std::int32_t>(orientations.size());
    for (std::size_t k = 0; k < orientations.size(); ++k) {
        const std::string orientation = "orientation " + std::to_string(k + 1) + " of " + where;
        const Json& codes = ListAt(orientations[k], orientation);
        // Each orientation must have exactly piece.squares codes, because they are appended to one
        // flat list and Code finds an orientation by multiplying. One short list would shift all
        // those after it.
        if (codes.size() != static_cast<std::size_t>(piece.squares)) {
            Refuse(orientation + " has " + std::to_string(codes.size()) + " codes, but the piece has "
                   + std::to_string(piece.squares) + " squares");
        }
        for (const Json& code : codes) {
            piece.codes.push_back(WholeNumber(code, "a code of " + orientation));
        }
    }
    const Json& count = value["count"];
    if (!count.is_string()) {
        Refuse(where + ": \"count\" is not a text such as \"1\", \"0-2\", \"any\" or \"1+\"");
    }
    std::string why;
    const auto parsed = ParsePieceCount(count.get<std::string>(), why);
    if (!parsed) {
        Refuse(where + ": its count " + Quoted(Printable(count.get<std::string>())) + " is none: " + why);
    }
    piece.count = *parsed;
    return piece;
}

FixedPiece FixedAt(const Json& value, const std::string& where)
{
    CheckKeys(ObjectAt(value, where), where, {"piece", "orientation", "anchor"});
    // The members of a braced list are evaluated from left to right, so with several bad values
    // the piece is reported first, then the orientation, then the anchor.
    return {Numbered(value["piece"], where + ": \"piece\""), Numbered(value["orientation"], where + ": \"orientation\""),
            CellAt(value["anchor"], where + ": \"anchor\"")};
}

// The format and the version first: a file of another kind or of a later
// version is refused as such, not for keys this version does not know.
void CheckFormatAndVersion(const Json& root)
{
    if (!root.contains("format")) {
        Refuse("it has no \"format\": " + Quoted(kProblemFileFormat));
    }
    const Json& format = root["format"];
    if (!format.is_string() || format.get<std::string>() != kProblemFileFormat) {
        Refuse("its \"format\" is " + Printable(format.dump()) + ", not " + Quoted(kProblemFileFormat));
    }
    if (!root.contains("version")) {
        Refuse("it lacks the key \"version\"");
    }
    const Json& version = root["version"];
    if (!version.is_number_integer()) {
        Refuse("its \"version\" is not a whole number");
    }
    // Compared as unsigned, so a version of any size gets the message about newer files. What
    // remains for the test below is small enough to convert: zero, or a number with a minus sign.
    if (version.is_number_unsigned() && version.get<std::uint64_t>() > std::uint64_t(kProblemFileVersion)) {
        Refuse("it is a problem file of version " + version.dump() + ", newer than this program reads (version "
               + std::to_string(kProblemFileVersion) + "); it needs a later Tilmera");
    }
    if (version.get<std::int64_t>() < 1) {
        Refuse("its \"version\" is " + version.dump() + "; versions are numbered from 1");
    }
}

} // namespace

// Parses the whole text, then moves the tree's values to their places in a fixed order, so a file
// with several faults is refused for the first in that order. It settles shape and number ranges;
// the rules of geometry and counts belong to CheckStoredProblem.
StoredProblemFile ParseStoredProblem(std::string_view text)
{
    Reader reader;
    // False means that either the parser or Reader stopped; both normally leave a reason in Error.
    // Text after the closing brace is a parse error too, as the library reads to the end by
    // default.
    if (!Json::sax_parse(text.begin(), text.end(), &reader)) {
        Refuse(reader.Error.empty() ? "the text is no JSON" : reader.Error);
    }
    const Json& root = reader.Root;
    if (!root.is_object()) {
        Refuse("the text is no JSON object {...}");
    }
    CheckFormatAndVersion(root);
    // "packings" is missing from the list because Reader keeps it out of the tree; the next test
    // stands in for it. Passing here is what allows the lookups of required keys below.
    CheckKeys(root, "the file", {"format", "version", "pieces", "box", "fixed pieces"}, {"set name"});
    if (!reader.HasPackings) {
        Refuse("the file lacks the key \"packings\"");
    }

    StoredProblemFile file;
    StoredProblem& problem = file.problem;
    if (root.contains("set name")) {
        const Json& name = root["set name"];
        if (!name.is_string()) {
            Refuse("its \"set name\" is not a text");
        }
        problem.setName = name.get<std::string>();
        if (problem.setName.size() > kMaxSetNameBytes) {
            Refuse("its \"set name\" is longer than " + std::to_string(kMaxSetNameBytes) + " bytes");
        }
    }

    const Json& pieces = ListAt(root["pieces"], "\"pieces\"");
    // Tested on the list's size before any piece is converted, so an oversized set is refused by
    // its number and not for a fault in one of its pieces.
    if (pieces.empty() || pieces.size() > static_cast<std::size_t>(MAX_PIECE_COUNT)) {
        Refuse("the set has " + std::to_string(pieces.size()) + " pieces; a set has 1 to "
               + std::to_string(MAX_PIECE_COUNT));
    }
    for (const Json& piece : pieces) {
        problem.pieces.push_back(PieceAt(piece, "piece " + std::to_string(problem.pieces.size() + 1)));
    }

    const Json& box = ObjectAt(root["box"], "\"box\"");
    CheckKeys(box, "the box", {"cells", "may stay empty"});
    problem.cells = CellsAt(box["cells"], "the box's \"cells\"", "cell");
    problem.mayStayEmpty = CellsAt(box["may stay empty"], "the box's \"may stay empty\"", "cell that may stay empty");

    for (const Json& fixed : ListAt(root["fixed pieces"], "\"fixed pieces\"")) {
        problem.fixed.push_back(FixedAt(fixed, "fixed piece " + std::to_string(problem.fixed.size() + 1)));
    }
    // Moved rather than copied, as the packings can be nearly the whole of a large file; the
    // reader is not used afterwards.
    file.packings = std::move(reader.Packings);
    return file;
}
