/*
 * Answers whether a point lies inside a named outline, and gives each outline its printed name.
 * The heap builder divides grid positions by a layer's scale and asks about each one, so a smaller
 * scale pushes more points out of the square and the layer shrinks. Points beyond the square are
 * refused first; the rest go to a formula, a helper for discs, stars and flowers, or an 8 x 8
 * picture. Nothing is stored between calls, so the same point always gets the same answer.
 */
#include "shapes.h"

#include <array>
#include <cmath>
#include <numbers>

namespace mervalo::levelgen {
namespace {

constexpr double kPi = std::numbers::pi;

// Pictures that no formula draws well on a coarse grid: 8 x 8 cells, '#' filled, row 0 at the top.
using Bitmap = std::array<std::string_view, 8>;

constexpr Bitmap kLetterH = {"##....##", "##....##", "##....##", "########",
                             "########", "##....##", "##....##", "##....##"};
constexpr Bitmap kLetterT = {"########", "########", "...##...", "...##...",
                             "...##...", "...##...", "...##...", "...##..."};
constexpr Bitmap kLetterL = {"##......", "##......", "##......", "##......",
                             "##......", "##......", "########", "########"};
constexpr Bitmap kLetterU = {"##....##", "##....##", "##....##", "##....##",
                             "##....##", "##....##", "########", ".######."};
constexpr Bitmap kLetterE = {"########", "##......", "##......", "######..",
                             "######..", "##......", "##......", "########"};
constexpr Bitmap kLetterZ = {"########", "######..", ".....##.", "....##..",
                             "...##...", "..##....", ".######.", "########"};
constexpr Bitmap kSpiral = {"########", "#......#", "#.####.#", "#.#..#.#",
                            "#.#.##.#", "#.#....#", "#.######", "#......."};
constexpr Bitmap kStairs = {"......##", "......##", "....####", "....####",
                            "..######", "..######", "########", "########"};

bool bitmapContains(const Bitmap& bitmap, double u, double v) {
  // The right and bottom edges are left out because u = 1 would give column 8, one past the end.
  // The check also keeps the products below from being negative, so the cast rounds down.
  if (u < -1 || u >= 1 || v < -1 || v >= 1) return false;
  // Each cell is 0.25 wide: u = -0.3 gives 0.7 / 2 * 8 = 2.8, so column 2.
  const int col = static_cast<int>((u + 1) / 2 * 8);
  const int row = static_cast<int>((v + 1) / 2 * 8);
  return bitmap[row][col] == '#';
}

bool inDisc(double u, double v, double cu, double cv, double r) {
  return (u - cu) * (u - cu) + (v - cv) * (v - cv) <= r * r;
}

// Points of a star with five arms, one pointing up.
bool inStar(double u, double v) {
  const double r = std::hypot(u, v);
  if (r > 1) return false;
  // The swapped arguments measure the angle from straight up, and v is negated because it grows
  // downwards.
  const double angle = std::atan2(u, -v);  // 0 straight up
  const double arm = 2 * kPi / 5;
  // Folds every direction onto the nearest arm; arms are 72 degrees apart. At 100 degrees the
  // remainder is 28, the nearer arm is 28 away, and 28 / 36 gives 0.78.
  double a = std::fmod(std::fabs(angle), arm);
  a = std::fmin(a, arm - a) / (arm / 2);  // 0 on an arm, 1 between arms
  // The limit falls evenly from 1 at a tip to 0.42 in a notch; for the 0.78 above it is about
  // 0.55.
  return r <= 1.0 - 0.58 * a;
}

bool inFlower(double u, double v) {
  // The cosine of the doubled angle peaks four times a turn, so the petals reach 1 along the axes
  // and the edge draws in to 0.55 on the diagonals.
  const double r = std::hypot(u, v);
  const double angle = std::atan2(v, u);
  return r <= 0.55 + 0.45 * std::fabs(std::cos(2 * angle)) || r <= 0.35;
}

}  // namespace

std::string_view shapeName(Shape shape) {
  switch (shape) {
    case Shape::Block:
      return "block";
    case Shape::Diamond:
      return "diamond";
    case Shape::Disc:
      return "disc";
    case Shape::Ring:
      return "ring";
    case Shape::Heart:
      return "heart";
    case Shape::Cross:
      return "cross";
    case Shape::Saltire:
      return "saltire";
    case Shape::Pyramid:
      return "pyramid";
    case Shape::ArrowUp:
      return "arrow-up";
    case Shape::ArrowRight:
      return "arrow-right";
    case Shape::Stairs:
      return "stairs";
    case Shape::Star:
      return "star";
    case Shape::Spiral:
      return "spiral";
    case Shape::Hourglass:
      return "hourglass";
    case Shape::Frame:
      return "frame";
    case Shape::Butterfly:
      return "butterfly";
    case Shape::Flower:
      return "flower";
    case Shape::Moon:
      return "moon";
    case Shape::House:
      return "house";
    case Shape::Tree:
      return "tree";
    case Shape::Arch:
      return "arch";
    case Shape::LetterH:
      return "letter-H";
    case Shape::LetterT:
      return "letter-T";
    case Shape::LetterL:
      return "letter-L";
    case Shape::LetterU:
      return "letter-U";
    case Shape::LetterE:
      return "letter-E";
    case Shape::LetterZ:
      return "letter-Z";
  }
  // Reached only by a value outside the enum; with no default case, compilers can warn when a new
  // shape lacks a name.
  return "?";
}

bool shapeContains(Shape shape, double u, double v) {
  const double au = std::fabs(u);
  const double av = std::fabs(v);
  // The edges count as inside here, though the bitmap shapes still drop u = 1 and v = 1.
  if (au > 1 || av > 1) return false;
  switch (shape) {
    case Shape::Block:
      return true;
    case Shape::Diamond:
      return au + av <= 1.0;
    case Shape::Disc:
      return u * u + v * v <= 1.0;
    case Shape::Ring: {
      const double r2 = u * u + v * v;
      return r2 <= 1.0 && r2 >= 0.4 * 0.4;
    }
    case Shape::Heart: {
      // The classic sextic heart, stretched to fill the square, point at the bottom.
      const double x = 1.25 * u;
      // Turns v upwards for the formula. On the middle line the curve meets y = -1 and y = 1,
      // which puts the point at v = 0.96 and the dip between the lobes at v = -0.58.
      const double y = -1.3 * v + 0.25;
      const double a = x * x + y * y - 1;
      return a * a * a - x * x * y * y * y <= 0;
    }
    case Shape::Cross:
      return au <= 0.36 || av <= 0.36;
    case Shape::Saltire:
      return std::fabs(au - av) <= 0.38;
    case Shape::Pyramid:
      // The half width grows from 0.06 at the top to 1 near the bottom, where the square cuts it
      // off; the extra 0.06 gives the tip some width.
      return au <= (v + 1) / 2 + 0.06;
    case Shape::ArrowUp:
      // The head widens from 0.02 at the top to the full square, then drops to a shaft of half
      // width 0.34. The right arrow is the same figure turned a quarter.
      return v <= 0.05 ? au <= (v + 1) + 0.02 : au <= 0.34;
    case Shape::ArrowRight:
      return u >= -0.05 ? av <= (1 - u) + 0.02 : av <= 0.34;
    case Shape::Stairs:
      return bitmapContains(kStairs, u, v);
    case Shape::Star:
      return inStar(u, v);
    case Shape::Spiral:
      return bitmapContains(kSpiral, u, v);
    case Shape::Hourglass:
      // The 0.12 keeps a waist open at v = 0, so the two halves stay joined. The butterfly swaps
      // the axes.
      return au <= av + 0.12;
    case Shape::Frame:
      return au >= 0.45 || av >= 0.45;
    case Shape::Butterfly:
      return av <= au + 0.12;
    case Shape::Flower:
      return inFlower(u, v);
    case Shape::Moon:
      // The bite sits right of the centre and reaches past the disc's edge, so the horns open to
      // the right.
      return inDisc(u, v, 0, 0, 1.0) && !inDisc(u, v, 0.5, -0.2, 0.78);
    case Shape::House:
      // The roof is 0.97 wide to each side where it meets the walls at 0.8, which leaves eaves.
      return v >= -0.05 ? au <= 0.8 : au <= (v + 1) + 0.02;
    case Shape::Tree:
      // Tested from the trunk upwards, each line relying on the return before it. The upper crown
      // ends at half width 0.725 and the lower one starts again at 0.3, which makes the notch
      // between them.
      if (v >= 0.6) return au <= 0.2;
      if (v >= -0.1) return au <= (v + 0.1) * 1.2 + 0.3;
      return au <= (v + 1) * 0.75 + 0.05;
    case Shape::Arch:
      // The opening is a half disc on the bottom edge, 1.24 wide there and reaching up to v =
      // 0.38.
      return !inDisc(u, v, 0, 1, 0.62);
    case Shape::LetterH:
      return bitmapContains(kLetterH, u, v);
    case Shape::LetterT:
      return bitmapContains(kLetterT, u, v);
    case Shape::LetterL:
      return bitmapContains(kLetterL, u, v);
    case Shape::LetterU:
      return bitmapContains(kLetterU, u, v);
    case Shape::LetterE:
      return bitmapContains(kLetterE, u, v);
    case Shape::LetterZ:
      return bitmapContains(kLetterZ, u, v);
  }
  return false;
}

}  // namespace mervalo::levelgen
