/*
 * Builds a table of sixteen help topics, from drawing the box to a summary of the keys. Each entry
 * pairs a title with two to four paragraphs, and the order of the entries in the vector is their
 * order in the source. The texts are literals and depend on no program state, so limits, shortcuts
 * and menu names quoted here have to be changed together with the code that sets them. Ctrl+D and
 * Ctrl+G, for example, are set in CreateViewMenu and named here both in their own topics and in
 * the list of keys.
 */
#include "ui/help/HelpTopics.h"

// Makes a new vector on each call, so the caller owns the result and should keep it rather than
// call again for every topic. In each inner pair of braces the title comes first and the list of
// paragraphs second, following the order of the fields in HelpTopic; swapping those fields would
// break every entry. A new paragraph needs its own QStringLiteral and a comma, while a literal
// that merely continues a paragraph has neither, and has to bring the space between the words
// itself.
std::vector<HelpTopic> HelpTopics()
{
    // The sample numbers fit one another and should be changed as a group. With 240 solutions a
    // page, 9356 fill 38 pages (9120) and leave 236 for a last one, hence "of 39"; 2339 classes of
    // 4 packings make 9356, which is below the limit of 10000 stored solutions; and 64 cells with
    // 4 left empty leave the 60 that the pentominoes cover. In the last topic, one string holds
    // fourteen keys parted by \n, so the whole list counts as a single paragraph.
    return {
        {QStringLiteral("Drawing the Box"),
         {
             QStringLiteral("A drag with a mouse button held adds or deletes every square the pointer passes "
                            "over, however fast it moves."),
             QStringLiteral("Hold Shift while you drag to fill (left button) or erase (right button) the whole "
                            "rectangle between where you press and where you let go; it is shown while you drag. "
                            "Filling stops where the box is full, as clicks do."),
             QStringLiteral("A box larger than the grid, opened as a box picture or from a solution file, makes "
                            "the window grow to show it whole, as far as the screen allows; beyond that the grid "
                            "scrolls, and a click edits the square under the pointer wherever the grid is "
                            "scrolled to. A drag that leaves the grid on the right or below goes on adding "
                            "squares there."),
             QStringLiteral("The right of the status bar names the set, the solution file last opened or saved "
                            "and the box's squares (\"57 of 60 cells\"), and for a few seconds it says why a "
                            "click changed nothing."),
         }},
        {QStringLiteral("Undo and Redo"),
         {
             QStringLiteral("\"Undo\" of the \"Edit\" menu (Ctrl+Z) takes back the last change of the box, and "
                            "\"Redo\" (Ctrl+Shift+Z or Ctrl+Y) makes it again: a click, a drag, a rectangle or "
                            "an opened box picture is one step each. The solutions found stay, as they do for "
                            "any change of the box."),
             QStringLiteral("\"Clear Box\" empties the box and drops the solutions found, after asking about "
                            "solutions that are in no file. Undo brings the squares back, but not the "
                            "solutions."),
             QStringLiteral("Choosing a set or opening a solution file starts the history afresh. While a "
                            "search runs, the box cannot be changed."),
         }},
        {QStringLiteral("Box Pictures"),
         {
             QStringLiteral("\"Open Box Picture...\" of the \"File\" menu reads a box drawn as text, one line "
                            "for each row of the grid: # or X for a square of the box, . or a space for none, "
                            "as tilmera-solve reads a box. The box is laid one square from the grid's top-left "
                            "corner, as one change that Undo takes back. A picture of more squares than the set "
                            "has is refused, and nothing changes."),
             QStringLiteral("\"Save Box Picture...\" writes the box the same way, # for a square and . for "
                            "none, to be opened again or solved with tilmera-solve."),
             QStringLiteral("The status bar says what was saved, for example \"Saved strip.txt\"."),
         }},
        {QStringLiteral("Piece Sets"),
         {
             QStringLiteral("\"Piece Set from File...\" of the \"Options\" menu reads a set of your own from a "
                            "pieces file, and \"One-Sided Piece Set from File...\" the same set with its pieces "
                            "turned but never mirrored. The box is emptied and takes as many squares as the set "
                            "has, which the status bar says."),
             QStringLiteral("A pieces file draws each piece as its rows, # or X for a square and . or a space "
                            "for none, with a blank line between pieces; a line that begins with ; is a comment. "
                            "A piece may have up to 8 squares and a set up to 64 pieces, copies included. A line "
                            "such as \"count 2\", \"count 0-2\", \"count any\" or \"count 1+\" right above a "
                            "piece says how many times it is used; without one, it is used once."),
             QStringLiteral("A file with a mistake is refused with the line and the piece it lies in, and "
                            "nothing changes. A set whose pieces differ in size is searched, browsed and "
                            "printed, but not saved."),
         }},
        {QStringLiteral("The Piece Set Window"),
         {
             QStringLiteral("\"Edit Piece Set...\" of the \"Options\" menu opens the piece set window with the "
                            "set in use. Draw a piece on its small grid by clicking or dragging, or with the "
                            "arrow keys and Space. \"Start From\" begins again from the tetrominoes, the "
                            "pentominoes or the hexominoes, once each or with \"Any Number of Each\", or an "
                            "empty set."),
             QStringLiteral("\"New Piece\" begins another piece, \"Add Copy\" copies the chosen one, "
                            "\"Delete\" (Del) deletes it, and \"Move Up\" (Ctrl+Up) and \"Move Down\" "
                            "(Ctrl+Down) move it in the set. \"Undo\" (Ctrl+Z) and \"Redo\" (Ctrl+Y) take back "
                            "and make again every change. Tick \"One-sided\" for pieces that are turned but "
                            "never mirrored."),
             QStringLiteral("Beside each piece, under \"Times used\", is its count: 2, 0-2, any or 1+. What is "
                            "wrong is said as you draw, as is a box the pieces cannot fill or hold. \"Use\" "
                            "(Enter) puts the set in use with its counts. \"Open...\" and \"Save...\" read and "
                            "write pieces files; \"Close\" (Esc) asks before unused, unsaved changes are lost."),
         }},
        {QStringLiteral("Empty Cells and Kept Pieces"),
         {
             QStringLiteral("Hold Ctrl while you click or drag with the left button, or check \"Draw Cells That "
                            "May Stay Empty\" of the \"Edit\" menu (Ctrl+E), to draw cells that may stay empty: "
                            "lighter squares with a small plus, which a packing may cover or leave empty. The left "
                            "button alone makes one a square to cover again, the right button deletes it, and "
                            "Ctrl+Shift+drag fills a rectangle with them."),
             QStringLiteral("Click a piece of the solution on view with the middle mouse button, or point at it "
                            "and choose \"Keep Piece Here\" (Ctrl+K), to keep it where it lies: it is hatched, and "
                            "the next search keeps it there. The same again releases it; Undo takes either back."),
             QStringLiteral("The box then needs between the least and the most squares the pieces can cover, and "
                            "the right of the status bar says what is solved (\"64 cells, 4 may stay empty\"). "
                            "Save As writes such a problem to a problem file (.tlmx), which Open reads; box "
                            "pictures draw these cells with + and each kept piece with a letter of its own."),
         }},
        {QStringLiteral("Searching"),
         {
             QStringLiteral("The find button, or \"Find Solutions\" of the \"Search\" menu (F5), starts the "
                            "search, and the stop button or \"Stop\" (Esc) ends it, whatever has the keys."),
             QStringLiteral("The status bar says how far the search has got, the solutions found and the time "
                            "taken, and at the end how many of the solutions differ by more than a turn or "
                            "mirror image of the box. For a box that cannot be packed, as any rectangle for the "
                            "hexominoes, the search ends at once and the status bar says why."),
             QStringLiteral("Tilmera stores at most 10000 solutions. A search that finds that many stops "
                            "there, and the status bar says that it stopped at the limit of stored solutions. "
                            "The command-line program tilmera-solve counts every packing of a box without "
                            "storing any."),
         }},
        {QStringLiteral("Browsing"),
         {
             QStringLiteral("With the main window active, the arrow keys step through the stored solutions "
                            "(Left and Up back, Right and Down on), Page Up and Page Down move by ten, and Home "
                            "and End go to the first and the last."),
             QStringLiteral("The mouse wheel over the grid steps one solution a notch: turned toward you on, "
                            "away from you back. The scroll bar's own menu, on a right-click, moves it too."),
             QStringLiteral("Solutions browsed after the box was changed are laid where the searched box was, "
                            "and the status bar says that they were found for the box before the change."),
         }},
        {QStringLiteral("Zoom and the Piece Set Bar"),
         {
             QStringLiteral("\"Zoom In\" (Ctrl++ or Ctrl+=) and \"Zoom Out\" (Ctrl+-) of the \"View\" menu "
                            "draw the grid's squares larger or smaller, \"Actual Size\" (Ctrl+0) brings them "
                            "back to their first size, and \"Fit Box\" makes the box's squares as large as the "
                            "window allows. Ctrl with the mouse wheel over the grid zooms about the pointer; the "
                            "wheel alone still steps through the solutions. Clicks and drags edit the squares "
                            "under the pointer at any size."),
             QStringLiteral("The bar below the buttons shows the piece set in use and chooses another: the "
                            "tetrominoes, pentominoes or hexominoes, once each or \"any number of each\", a set "
                            "from a pieces file (\"From File...\", \"One-Sided From File...\") or one drawn in "
                            "the piece set window (\"Edit...\"). Solutions in no file are asked about first, and "
                            "Undo brings the set before back."),
             QStringLiteral("The right of the status bar says which solution is on view (\"solution 17 of "
                            "9356\"). Stop is greyed while no search runs, and saving, printing and exporting "
                            "while there is no search result."),
         }},
        {QStringLiteral("Different Packings"),
         {
             QStringLiteral("\"Different Packings Only\" of the \"View\" menu (Ctrl+D) browses one packing of "
                            "each class: packings that are turns or mirror images of each other, by the box's own "
                            "symmetries, form a class, and the first one stored stands for it. Of the 9356 "
                            "packings of the pentominoes in a 6 x 10 box, 2339 are different."),
             QStringLiteral("The scroll bar, the keys and the wheel then step from class to class. The counter "
                            "still shows the number of the solution on view, and the right of the status bar "
                            "says which class it is and how many packings it has, for example \"class 5 of "
                            "2339, 4 packings\"."),
         }},
        {QStringLiteral("The Gallery"),
         {
             QStringLiteral("\"Gallery\" of the \"View\" menu (Ctrl+G) opens a window of the stored packings "
                            "as small pictures in the colours of the pictures, each with its number. It scrolls "
                            "through thousands at once and follows a running search."),
             QStringLiteral("Click a packing to show it in the main window; the scroll bar and the counter "
                            "follow, and the packing on view there is marked in the gallery. With \"Different "
                            "Packings Only\" checked, the gallery shows one packing of each class."),
         }},
        {QStringLiteral("Pictures and Printing"),
         {
             QStringLiteral("\"Export Picture...\" of the \"File\" menu saves the solution on view, the one the "
                            "counter shows, as an SVG or PNG picture by the ending of the file name (.svg or "
                            ".png): each piece filled in a colour of its own and outlined in dark grey. It asks "
                            "the size of a cell, 4 to 200 pixels (24 at first), and keeps the last one chosen. "
                            "\"Copy Picture\" of the \"Edit\" menu (Ctrl+C) puts the same picture on the "
                            "clipboard."),
             QStringLiteral("\"Coloured Pieces\" of the \"Options\" menu draws the solution on view in the "
                            "grid in the same colours; without it, the grid keeps its navy box with red "
                            "outlines."),
             QStringLiteral("\"Page Setup...\", \"Print\" (Ctrl+P) and \"Print Preview\" of the \"File\" menu "
                            "lay the stored solutions out many to a page; the tool tips of the page setup say "
                            "what each field holds and in which unit. Without a printer, printing goes to a PDF "
                            "file, and copies after the first to numbered files beside it."),
         }},
        {QStringLiteral("Printed Pages"),
         {
             QStringLiteral("The print dialog knows the pages the solutions take: \"Pages from\" 2 \"to\" 3 "
                            "prints only those. With \"Coloured Pieces\" checked, pages are printed in the "
                            "colours of the pictures."),
             QStringLiteral("\"Print Headers\" of the \"File\" menu, off at first, puts a line in the top "
                            "margin of each page naming the set, the box and its solutions, for example \"12 "
                            "pentominoes, 6 x 10 box: solutions 1 to 240 of 9356\". The outlines stay where "
                            "they are."),
             QStringLiteral("The print preview has \"Fit Page\" beside its four scales, the number of pages "
                            "beside the page number (\"of 39\"), and \"Print\" and \"Close\"."),
         }},
        {QStringLiteral("Files"),
         {
             QStringLiteral("\"Open...\" (Ctrl+O) checks the whole solution file before it changes anything, "
                            "and refuses a damaged one. \"Save As...\" (Ctrl+S) replaces a file only once the "
                            "new one is whole."),
             QStringLiteral("Before solutions that are in no file are discarded, by Exit, closing the window, "
                            "choosing a set, Open or Clear Box, Tilmera asks whether to save them: Save, Discard "
                            "or Cancel. Solutions that cannot be saved, because the box was changed or the "
                            "set's pieces differ in size, are offered only Discard and Cancel."),
             QStringLiteral("A file dropped on the window opens: a solution file (.tlm) or a problem file (.tlmx) as "
                            "\"Open...\" does, "
                            "and a text file as you choose, with \"Open as Box Picture\", \"Open as Piece Set\" "
                            "or \"Open as One-Sided Piece Set\"."),
         }},
        {QStringLiteral("Recent Files and Settings"),
         {
             QStringLiteral("\"Open Recent\" of the \"File\" menu opens one of the last 8 solution files, box "
                            "pictures and pieces files opened or saved, each the way it was opened. A file that "
                            "is no longer there is said so and taken off the list; \"Clear Menu\" empties it."),
             QStringLiteral("Tilmera remembers the window's size and place, the zoom, \"Coloured Pieces\", the "
                            "list of recent files and the folder each file dialog was last used in. Every run "
                            "starts all the same with an empty box of 60 squares for the pentominoes, and no "
                            "search."),
         }},
        {QStringLiteral("Keys"),
         {
             QStringLiteral("Ctrl+O: Open...\nCtrl+S: Save As...\nCtrl+P: Print\nCtrl+Q: Exit\n"
                            "F1: Contents...\nF5: Find Solutions\nEsc: Stop\n"
                            "Ctrl+Z: Undo\nCtrl+Shift+Z or Ctrl+Y: Redo\nCtrl+C: Copy Picture\n"
                            "Ctrl+D: Different Packings Only\nCtrl+G: Gallery\n"
                            "Ctrl+E: Draw Cells That May Stay Empty\nCtrl+K: Keep Piece Here"),
             QStringLiteral("Arrow keys, Page Up, Page Down, Home and End browse the solutions, as the mouse "
                            "wheel over the grid does; Shift+drag fills or erases a rectangle of squares."),
             QStringLiteral("\"About...\" of the \"Help\" menu names the program's version."),
         }},
    };
}
