// The problem the window states and the search it holds for it. The box is
// Pattern, its cells to cover, with the cells that may stay empty and the
// pieces kept in place beside it (BoxExtras.h); the set is Pieces with its
// counts (PieceCounts). While each piece is used exactly and the box is to be
// covered whole with no piece kept, Find runs the plain search, as it always
// has, on the set with each piece repeated as its count says; any other
// problem is searched by a problem's search (ProblemPacker), which the same
// driver, browsing, gallery, pictures and printing use through HeldSearch.h.
//
// The box's capacity follows the problem: a plain box has room for exactly
// the set's squares; otherwise its cells to cover may be as many as the set
// covers at most, less the squares of the kept pieces, and Find asks that the
// box, with its cells that may stay empty and its kept pieces, has at least
// as many cells as the set covers at least.
#include "engine/counting/SolutionClassIndex.h"
#include "engine/problem/ProblemClasses.h"
#include "engine/problem/ProblemPacker.h"
#include "engine/search/QuiloPacker.h"
#include "engine/solutionfile/SolutionFileCheck.h"
#include "model/Polyominoes.h"
#include "model/QuiloPattern.h"
#include "model/RecordLimits.h"
#include "platform/MessageBox.h"
#include "ui/mainwindow/Unit1.h"
#include "ui/pieceset/PieceSetText.h"

#include <algorithm>

const QString TForm1::NoPieceHereNotice = QStringLiteral("No piece of the solution on view lies there to keep");
const QString TForm1::PieceNotOnBoxNotice =
    QStringLiteral("That piece no longer lies on the box as it is now, so it cannot be kept there");
const QString TForm1::BoxLimitNotice =
    QStringLiteral("A box holds at most %1 cells").arg(MAX_BOX_CAPACITY);

QString TForm1::TooFewCellsMessage(std::int64_t cells, std::int64_t least)
{
    return QStringLiteral("The box has %1 cells, but the pieces cover at least %2 squares.\n"
                          "Press the left mouse button to add squares.")
        .arg(cells)
        .arg(least);
}

QString TForm1::TooManyCellsMessage(std::int64_t cells, std::int64_t most)
{
    return QStringLiteral("The box has %1 cells to cover, but the pieces cover at most %2 of them.\n"
                          "Mark cells that may stay empty with Ctrl and the left mouse button, or delete "
                          "cells with the right mouse button.")
        .arg(cells)
        .arg(most);
}

QString TForm1::KeptTooOftenNotice(std::int32_t piece, std::int32_t most)
{
    return most == 0 ? QStringLiteral("Piece %1 is not used, so it cannot be kept in place").arg(piece)
                     : QStringLiteral("Piece %1 is used at most %2 times, and so many are kept already")
                           .arg(piece)
                           .arg(most);
}

QString TForm1::CoverRoomNotice(std::int32_t room)
{
    return QStringLiteral("The set covers at most %1 cells more: Ctrl+click for cells that may stay empty").arg(room);
}

HeldSearch* TForm1::Result()
{
    if (Packer && PlainResult) {
        return PlainResult.get();
    }
    return Problem.get();
}

const HeldSearch* TForm1::Result() const
{
    if (Packer && PlainResult) {
        return PlainResult.get();
    }
    return Problem.get();
}

const ClassList* TForm1::ResultClasses()
{
    if (const SolutionClassIndex* plain = PackingClasses()) {
        if (!PlainClasses) {
            PlainClasses = std::make_unique<ClassListOf<SolutionClassIndex>>();
        }
        static_cast<ClassListOf<SolutionClassIndex>&>(*PlainClasses).Of = plain;
        return PlainClasses.get();
    }
    if (Problem) {
        if (!ProblemClasses) {
            ProblemClasses = std::make_unique<ClassListOf<ProblemClassIndex>>();
        }
        static_cast<ClassListOf<ProblemClassIndex>&>(*ProblemClasses).Of = &Problem->Classes();
        return ProblemClasses.get();
    }
    return nullptr;
}

std::vector<PieceCount> TForm1::CountsInUse() const
{
    if (PieceCounts.size() == static_cast<std::size_t>(Pieces->GetCount())) {
        return PieceCounts;
    }
    return std::vector<PieceCount>(static_cast<std::size_t>(Pieces->GetCount()), kUsedOnce);
}

bool TForm1::CountsAllOnce() const
{
    const std::vector<PieceCount> counts = CountsInUse();
    return std::all_of(counts.begin(), counts.end(), [](const PieceCount& c) { return c == kUsedOnce; });
}

PackingProblem TForm1::CurrentProblem() const
{
    PackingProblem problem;
    problem.pieces = Pieces.get();
    problem.counts = CountsInUse();
    for (std::int32_t i = 0; i < Pattern->GetCount(); ++i) {
        problem.cells.push_back({Pattern->GetX(i), Pattern->GetY(i)});
    }
    problem.mayStayEmpty = Extras.mayStayEmpty;
    for (const KeptPiece& kept : Extras.kept) {
        problem.fixed.push_back(kept.piece);
    }
    return problem;
}

bool TForm1::IsPlainBox() const { return Extras.IsPlain() && CountsAllOnce(); }

std::int32_t TForm1::BoxCellTotal() const
{
    std::size_t kept = 0;
    for (const KeptPiece& piece : Extras.kept) {
        kept += piece.cells.size();
    }
    return static_cast<std::int32_t>(static_cast<std::size_t>(Pattern->GetCount()) + Extras.mayStayEmpty.size() + kept);
}

std::int32_t TForm1::CoverRoomWith(const std::vector<FixedPiece>& kept) const
{
    PackingProblem problem;
    problem.pieces = Pieces.get();
    problem.counts = CountsInUse();
    problem.fixed = kept;
    std::int64_t keptSquares = 0;
    for (const FixedPiece& piece : kept) {
        keptSquares += Pieces->GetPiece(piece.piece).GetSquareCount();
    }
    const std::int64_t most = std::min<std::int64_t>(MostSquares(problem), MAX_BOX_CAPACITY);
    return static_cast<std::int32_t>(std::max<std::int64_t>(most - keptSquares, 0));
}

std::int32_t TForm1::CoverRoom() const
{
    if (IsPlainBox()) {
        return Pieces->GetSquareTotal();
    }
    std::vector<FixedPiece> kept;
    std::int64_t keptSquares = 0;
    for (const KeptPiece& piece : Extras.kept) {
        kept.push_back(piece.piece);
        keptSquares += static_cast<std::int64_t>(piece.cells.size());
    }
    const std::int64_t others = keptSquares + static_cast<std::int64_t>(Extras.mayStayEmpty.size());
    const std::int64_t room = std::min<std::int64_t>(CoverRoomWith(kept), MAX_BOX_CAPACITY - others);
    return static_cast<std::int32_t>(std::max<std::int64_t>({room, Pattern->GetCount(), 0}));
}

void TForm1::FitPatternCapacity()
{
    const std::int32_t room = CoverRoom();
    if (room == Pattern->GetCapacity()) {
        return;
    }
    auto fitted = std::make_unique<QuiloPattern>(room);
    for (std::int32_t i = 0; i < Pattern->GetCount(); ++i) {
        fitted->AddCell(Pattern->GetX(i), Pattern->GetY(i));
    }
    Pattern = std::move(fitted);
}

void TForm1::PutCoverCell(std::int32_t x, std::int32_t y)
{
    if (Pattern->IsFull()) {
        const std::int32_t slot = Pattern->FindSlot(x, y);
        if (slot < Pattern->GetCount() && Pattern->GetX(slot) == x && Pattern->GetY(slot) == y) {
            return;
        }
        auto grown = std::make_unique<QuiloPattern>(Pattern->GetCapacity() + 1);
        for (std::int32_t i = 0; i < Pattern->GetCount(); ++i) {
            grown->AddCell(Pattern->GetX(i), Pattern->GetY(i));
        }
        Pattern = std::move(grown);
    }
    Pattern->AddCell(x, y);
}

void TForm1::DropSearch()
{
    Packer.reset();
    Problem.reset();
    PackerPieces.reset();
    PackerPieceOf.clear();
}

// The box is checked against the set's least and most squares first, so that
// what is wrong is said in the window's words before the search is stated.
bool TForm1::StartProblemSearch(const PackingProblem& problem)
{
    const std::int64_t toCover = static_cast<std::int64_t>(problem.cells.size());
    const std::int64_t cells = BoxCellTotal();
    const std::int64_t kept = cells - toCover - static_cast<std::int64_t>(problem.mayStayEmpty.size());
    if (problem.cells.empty() && problem.mayStayEmpty.empty()) {
        ShowMessage(NotEnoughSquaresMessage);
        return false;
    }
    const std::int64_t least = LeastSquares(problem);
    if (cells < least) {
        ShowMessage(TooFewCellsMessage(cells, least));
        return false;
    }
    const std::int64_t most = MostSquares(problem);
    if (toCover + kept > most) {
        ShowMessage(TooManyCellsMessage(toCover, most - kept));
        return false;
    }
    // Built whole before the old search goes, so a problem the search refuses
    // leaves the window as it was.
    auto search = std::make_unique<ProblemSearch>(problem);
    DropSearch();
    Problem = std::move(search);
    ++ClassGeneration;
    return true;
}

QString TForm1::SetInUseText() const { return SetDescription; }

QString TForm1::BoxCellsSummary() const
{
    const std::vector<PieceCount> counts = CountsInUse();
    const bool exact = std::all_of(counts.begin(), counts.end(), [](const PieceCount& c) { return c.IsExact(); });
    if (Extras.IsPlain() && exact) {
        return QStringLiteral("%1 of %2 cells").arg(Pattern->GetCount()).arg(Pattern->GetCapacity());
    }
    const std::int32_t total = BoxCellTotal();
    QString text = total == 1 ? QStringLiteral("1 cell") : QStringLiteral("%1 cells").arg(total);
    if (!Extras.mayStayEmpty.empty()) {
        text += QStringLiteral(", %1 may stay empty").arg(Extras.mayStayEmpty.size());
    }
    if (Extras.kept.size() == 1) {
        text += QStringLiteral(", 1 piece kept in place");
    } else if (!Extras.kept.empty()) {
        text += QStringLiteral(", %1 pieces kept in place").arg(Extras.kept.size());
    }
    return text;
}

bool TForm1::ResultFitsBox() const
{
    if (Packer) {
        return Extras.IsPlain() && BoxMatchesSearch(*Pattern, *Packer);
    }
    if (!Problem) {
        return false;
    }
    const PackingProblem now = CurrentProblem();
    const PackingProblem& searched = Problem->Problem();
    return now.pieces == searched.pieces && now.counts == searched.counts && now.cells == searched.cells
        && now.mayStayEmpty == searched.mayStayEmpty && now.fixed == searched.fixed;
}
