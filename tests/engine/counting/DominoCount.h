// The packings of a rectangle of `columns` x `rows` cells with `dominoes`
// dominoes and monominoes on the other cells, copies of each alike, counted by
// rows of cells (a transfer matrix) in 128 bits: a count of its own for the
// counts of the packing search, past 2^64 too.
#pragma once

#include "engine/tables/CountNumber.h"

CountNumber DominoesAndMonominoes(int columns, int rows, int dominoes);
