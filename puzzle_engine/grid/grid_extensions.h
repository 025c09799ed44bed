#pragma once
// Every grid operation of the static class Extensions.
#include "puzzle_engine/grid/grid_copies.h"
#include "puzzle_engine/grid/grid_print.h"
#include "puzzle_engine/grid/grid_queries.h"
#include "puzzle_engine/grid/grid_search.h"
#include "puzzle_engine/grid/grid_slices.h"
#include "puzzle_engine/grid/grid_walks.h"
