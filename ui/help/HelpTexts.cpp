/*
 * Builds fixed page texts as string lists. Each function returns a new list made from literals,
 * takes no input and touches no shared state, so the functions can be called in any order and a
 * caller may change its own list. The order of the strings is the order on the page, and the empty
 * entries between paragraphs and captions take up places of their own. Wording, counts and menu
 * names are plain text that nothing here checks against the program, so a change of either has to
 * be carried over by hand.
 */
#include "ui/help/HelpTexts.h"

namespace HelpTexts {

// The last string ends with a colon and announces a picture of eleven pentominoes, so it has to
// stay last, and its number has to agree with that picture.
QStringList Introduction()
{
    // Adjacent literals inside one QStringLiteral join into one string with nothing added, so each
    // piece that continues has to end with its own space, as "two-dimensional " does before "box".
    return {
        QString(),
        QStringLiteral("Tilmera finds all the ways in which a set of polyominoes fits into a two-dimensional "
                       "box that you define. It solves such packing problems for the tetrominoes, the "
                       "pentominoes and the hexominoes."),
        QString(),
        QStringLiteral("Polyominoes are shapes made of equal squares joined together along their edges. "
                       "Pentominoes are the polyominoes of five squares; eleven of the twelve are shown here:"),
    };
}

// Five and thirty-five count a shape and its mirror image as one. Counted apart, as for pieces
// that may not be turned over, they would be seven tetrominoes and sixty hexominoes.
QStringList OtherSets()
{
    return {
        QStringLiteral("The tetrominoes are the five shapes of four squares, and the hexominoes are the "
                       "thirty-five shapes of six squares. Tilmera packs these sets as well."),
    };
}

QStringList DesigningBoxes()
{
    // The numbers belong together: twelve pentominoes of five squares make 60, which is also the 6
    // by 10 of the example. Changing the example means changing all of them.
    return {
        QStringLiteral("Click a square of the grid with the left mouse button to add it to the box, and with "
                       "the right mouse button to delete it; drag with a button held to add or delete several."),
        QStringLiteral("The box must be given the full number of squares of the chosen set, for example 60 "
                       "for the pentominoes. It may lie anywhere on the grid, and Tilmera does not accept "
                       "more squares than the set needs."),
        QStringLiteral("Below is an example: a rectangular box of 6 by 10 squares."),
    };
}

QStringList SelectingPolyominoes()
{
    // The quoted names stand for menu items and have to follow any renaming there; the quotes are
    // escaped because they lie inside a literal.
    return {
        QStringLiteral("Choose the set of pieces before you draw the box, since choosing a set empties it."),
        QStringLiteral("The set at start is the pentominoes."),
        QStringLiteral("To choose a set, use the item \"Polyominoes...\" of the \"Options\" menu. A set of "
                       "your own, drawn in a pieces file, is read with \"Piece Set from File...\" or, "
                       "turned but never mirrored, \"One-Sided Piece Set from File...\"."),
    };
}

QStringList FindingSolutions()
{
    return {
        QStringLiteral("Once the set is chosen and the box drawn, start the search with the find button at "
                       "the top of the window. Tilmera looks for all the ways to fit the pieces into the box "
                       "and shows the newest one as it goes. The stop button ends the search."),
        QStringLiteral("Then look through the solutions found with the scroll bar at the top of the window."),
    };
}

QStringList FindingLegend()
{
    // Four captions share one column, and the empty strings place them: counted from 0, they begin
    // at entries 1, 4, 8 and 12. The first caption has one line and the others have two, so adding
    // or removing any entry shifts all captions below it.
    return {
        QString(),
        QStringLiteral("Find Solutions"),
        QString(),
        QString(),
        QStringLiteral("Stop Finding "),
        QStringLiteral("Solutions"),
        QString(),
        QString(),
        QStringLiteral("Scroll Through"),
        QStringLiteral("Solutions"),
        QString(),
        QString(),
        QStringLiteral("Number of"),
        QStringLiteral("Solutions Found"),
    };
}

QStringList LoadingAndSaving()
{
    return {
        QStringLiteral("Save the solutions found with \"Save As...\" of the \"File\" menu, and read them back "
                       "later with \"Open...\" of the same menu."),
        QStringLiteral("Tilmera's solution files have their own extension, .tlm. Before solutions that are "
                       "in no file are discarded, Tilmera asks whether to save them."),
    };
}

QStringList Programmer()
{
    return {
        QStringLiteral("Tilmera is written by a small team that likes puzzles a patient machine can solve."),
        QString(),
        QStringLiteral("We began with the twelve pentominoes and a box of 6 by 10 squares, and wanted a "
                       "program that shows every packing as it is found, lets you browse them, keeps them in "
                       "a file and prints them many to a page."),
        QString(),
        QStringLiteral("We hope it gives you as much pleasure as it gave us to write."),
    };
}

QStringList Reference()
{
    // The title and the edition are two literals of one string; the space after "Packings." keeps
    // them apart.
    return {
        QStringLiteral("For much more about polyominoes, their packings and the puzzles they make, read:"),
        QString(),
        QStringLiteral("Solomon W. Golomb, Polyominoes: Puzzles, Patterns, Problems, and Packings. "
                       "Second edition. Princeton University Press, Princeton, New Jersey, 1994."),
    };
}

QStringList Epilog()
{
    // The counts agree with each other: a box with unequal sides has four positions under turning
    // and mirroring, so 9356 / 4 = 2339 for 6 by 10, and 8 / 4 = 2 for 3 by 20. The picture
    // described is the one PackingPicture in Pictures.cpp makes, so a different box or set there
    // makes this text wrong.
    return {
        QStringLiteral("The picture beside this text is one of the 9356 packings of the twelve pentominoes "
                       "in a box of 6 by 10 squares, the first one Tilmera finds."),
        QString(),
        QStringLiteral("Each packing counts once for every way it can be turned or mirrored, so these are "
                       "2339 different packings, each in four positions."),
        QString(),
        QStringLiteral("Try a box of 3 by 20 squares: Tilmera finds 8 packings there, and with their turned "
                       "and mirrored copies counted only once they are just 2 different ones. Then draw boxes "
                       "of your own."),
    };
}

} // namespace HelpTexts
