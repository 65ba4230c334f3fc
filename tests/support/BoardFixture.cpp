/*
 * Builds a board from a text picture in two passes: the pattern from the box cells alone, then the
 * piece letters set on the finished box.
 */
#include "tests/support/BoardFixture.h"

#include "drawing/BoardPicture.h"

namespace {

// A covered cell belongs to the box too, so its letter becomes '#': "a#." gives "##.".
std::string BoxOnly(std::string_view picture)
{
    std::string box(picture);
    for (char& ch : box) {
        if (ch >= 'a' && ch <= 'z') {
            ch = '#';
        }
    }
    return box;
}

} // namespace

#include "model/BoxPicture.h"

BoardFixture::BoardFixture(std::string_view picture, int pieceSize)
    : pattern(PatternFromPicture(BoxOnly(picture)))
    , box(std::make_unique<QuiloBox>(*pattern, pieceSize))
{
    int x = 0;
    int y = 0;
    for (char ch : picture) {
        if (ch == '\n') {
            ++y;
            x = 0;
            continue;
        }
        // 'c' sets index 2. A '#' is left as the box was constructed, and x still advances past it
        // and past '.', so columns stay aligned.
        if (ch >= 'a' && ch <= 'z') {
            box->SetCell(box->IndexOf(x, y), ch - 'a');
        }
        ++x;
    }
}

std::vector<int> BoardFixture::Cells() const
{
    std::vector<int> cells;
    for (int i = 0; i < box->GetCellCount(); ++i) {
        cells.push_back(box->GetCell(i));
    }
    return cells;
}

std::string BoardFixture::Picture() const
{
    return BoardPicture(*box, "abcdefghijklmnopqrstuvwxyz");
}
