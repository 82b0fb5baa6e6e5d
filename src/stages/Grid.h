/*
 * Lays a rectangular board over a flat list that is numbered from 1. A lookup by cell goes through
 * numberOf, which checks the bounds and works out the list number, and cellOf turns a number back
 * into a cell. Both constructors refuse ragged input, so that rows times columns is the size of
 * the list.
 */
#pragma once

#include <array>
#include <initializer_list>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

#include "stages/Numbered.h"

enum class Direction { Up, Down, Left, Right };

inline constexpr std::array ALL_DIRECTIONS{Direction::Up, Direction::Down, Direction::Left,
                                           Direction::Right};

// A place on a board. Rows count from the top and columns from the left, both from 1.
struct Cell {
  int row = 0;
  int column = 0;

  constexpr Cell moved(Direction direction, int distance = 1) const {
    switch (direction) {
      case Direction::Up: return {row - distance, column};
      case Direction::Down: return {row + distance, column};
      case Direction::Left: return {row, column - distance};
      case Direction::Right: return {row, column + distance};
    }
    return *this;
  }

  // Whether the two share an edge.
  constexpr bool isNextTo(Cell other) const {
    const int down = other.row - row;
    const int across = other.column - column;
    // One step along one axis gives 1. A diagonal neighbour gives 1 + 1 = 2, and the cell itself
    // gives 0.
    return down * down + across * across == 1;
  }

  bool operator==(const Cell&) const = default;
};

// A rectangle of values or references, indexed by cell. A cell outside it throws std::out_of_range.
template <class T>
class Grid {
  using Value = std::remove_reference_t<T>;

 public:
  // The items fill the rows one after another.
  Grid(Numbered<T> items, int columns) : items_(std::move(items).from(1)), columns_(columns) {
    // The test for columns comes first, as a remainder by 0 is undefined. 24 items in 5 columns
    // leave 4 over and throw.
    if (columns < 1 || items_.size() % columns != 0) throw std::invalid_argument("ragged grid");
  }
  // Without rows the grid gets 1 column, so that rows() divides 0 by 1.
  Grid(std::initializer_list<std::initializer_list<Value>> rows) requires(!std::is_reference_v<T>)
      : columns_(rows.size() == 0 ? 1 : static_cast<int>(rows.begin()->size())) {
    for (const auto& row : rows) {
      if (static_cast<int>(row.size()) != columns_) throw std::invalid_argument("ragged grid");
      for (const Value& item : row) items_.add(item);
    }
  }

  static Grid filled(int rows, int columns, T item) {
    return Grid(Numbered<T>::filled(rows * columns, item), columns);
  }

  int rows() const { return items_.size() / columns_; }
  int columns() const { return columns_; }
  bool has(Cell cell) const {
    return cell.row >= 1 && cell.row <= rows() && cell.column >= 1 && cell.column <= columns_;
  }

  // Cells are numbered from 1, row by row.
  Cell cellOf(int no) const { return {(no - 1) / columns_ + 1, (no - 1) % columns_ + 1}; }
  // With 5 columns, row 2, column 3 is (2 - 1) * 5 + 3 = 8. Without the check, row 1, column 6
  // would pass as 6, which is row 2, column 1.
  int numberOf(Cell cell) const {
    if (!has(cell)) throw std::out_of_range("cell outside the grid");
    return (cell.row - 1) * columns_ + cell.column;
  }
  const Numbered<T>& items() const { return items_; }
  std::vector<Cell> cells() const {
    std::vector<Cell> all;
    for (int no : items_.numbers()) all.push_back(cellOf(no));
    return all;
  }

  auto& operator[](Cell cell) { return items_[numberOf(cell)]; }
  // In a grid of references the item stays changeable here, since const does not reach through a
  // reference.
  auto& operator[](Cell cell) const { return items_[numberOf(cell)]; }

  auto begin() { return items_.begin(); }
  auto end() { return items_.end(); }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

  bool operator==(const Grid&) const = default;

 private:
  Numbered<T> items_;
  int columns_;
};
