// The tests' own description of colour template 2505, as its dialog
// procedure will give it to the engine: plain combos, RGB source profiles and
// references, destinations, simulation, edges, the Download Manager and
// message 1124.
#pragma once

#include <vector>

#include "colour_dialog_fixture.h"

namespace ddproctest {

using K = ColourStepKind;
using V = ColourVariant;

// The tables are static and shared, while the step lists are vectors built anew for each object.
// Describe ties both together through raw pointers.
struct Template2505 {
  // Pairs a control id with its help id and ends at {0, 0}.
  static constexpr HelpIdPair kHelp[] = {
      {1501, 6640}, {1502, 6650}, {1504, 6650}, {1468, 6660}, {1354, 6660}, {1469, 6670}, {1335, 6670},
      {1597, 6860}, {1599, 6860}, {1471, 6675}, {1332, 6675}, {2509, 6677}, {1506, 6680}, {1507, 6690},
      {1509, 6690}, {1465, 6700}, {1353, 6700}, {1466, 6710}, {1334, 6710}, {1589, 6865}, {1592, 6865},
      {1467, 6720}, {1330, 6720}, {2510, 6721}, {1473, 6730}, {1511, 6740}, {1513, 6740}, {1514, 6750},
      {1516, 6750}, {1517, 6760}, {1519, 6760}, {1582, 6870}, {1584, 6870}, {1520, 6770}, {1522, 6770},
      {2511, 6771}, {1523, 0xFFFFFFFF}, {1398, 6810}, {1524, 6810}, {1526, 6830}, {1625, 6855}, {1627, 6855},
      {1393, 6840}, {1528, 6850}, {1069, 0xFFFFFFFF}, {1032, 9510}, {0, 0}};
  // The control ids of kHelp in the same order, without 1069, ended by 0. A control added to one
  // table probably belongs in the other.
  static constexpr LONG kDisable[] = {1501, 1502, 1504, 1468, 1354, 1469, 1335, 1597, 1599, 1471, 1332, 2509,
                                      1506, 1507, 1509, 1465, 1353, 1466, 1334, 1589, 1592, 1467, 1330, 2510,
                                      1473, 1511, 1513, 1514, 1516, 1517, 1519, 1582, 1584, 1520, 1522, 2511,
                                      1523, 1398, 1524, 1526, 1625, 1627, 1393, 1528, 1032, 0};
  // Ended by 0. None of these ids occurs in kHelp or kDisable.
  static constexpr WORD kStopIcons[] = {1400, 1401, 1402, 1403, 1482, 1503, 1505, 1508, 1510, 1512, 1515, 1518,
                                        1521, 1527, 1529, 1530, 1587, 1594, 1601, 1629, 2513, 2514, 2515, 0};
  // Four fields each for image, text and graphics, then three that belong to no single group; kEnd
  // closes the list.
  static constexpr ColourField kDefaults[] = {
      ColourField::kImageRgb,    ColourField::kImageGroup,   ColourField::kImageDest,     ColourField::kImageEdge,
      ColourField::kCharRgb,     ColourField::kCharGroup,    ColourField::kCharDest,      ColourField::kCharEdge,
      ColourField::kGraphicsRgb, ColourField::kGraphicsGroup, ColourField::kGraphDest,    ColourField::kGraphEdge,
      ColourField::kSimulation,  ColourField::kMatchPaperColor, ColourField::kSimCmykGray, ColourField::kEnd};

  // The three RGB source combos, one per object group. The select and store lists pass this map to
  // Each; the fill steps do not.
  inline static const std::map<WORD, ColourVariant> kReference = {
      {1504, V::kRgbReference}, {1509, V::kRgbReference}, {1513, V::kRgbReference}};

  // Must stay declared before refill, whose initialiser copies from it: members are initialised in
  // declaration order.
  std::vector<ColourStep> select =
      Ended(Each(K::kSelect, {1504, 1354, 1335, 1599, 1332, 2509, 1509, 1353, 1334, 1592, 1330, 2510, 1513, 1516,
                              1519, 1584, 1522, 2511, 1524, 1526, 1627},
                 kReference));
  // Fills 17 controls, then repeats the selections without select's last step. The four ids
  // selected but not filled are 2509, 2510, 2511 and 1526.
  std::vector<ColourStep> refill =
      Ended(Each(K::kFill, {1504, 1354, 1335, 1599, 1332, 1509, 1353, 1334, 1592, 1330, 1513, 1516, 1519, 1584,
                            1522, 1524, 1627}),
            std::vector<ColourStep>(select.begin(), select.end() - 1));
  // Stores the same 21 ids that select handles, in the same order, so a control added to one list
  // needs adding to the other.
  std::vector<ColourStep> ok =
      Ended(Each(K::kStore, {1504, 1354, 1335, 1599, 1332, 2509, 1509, 1353, 1334, 1592, 1330, 2510, 1513, 1516,
                             1519, 1584, 1522, 2511, 1524, 1526, 1627},
                 kReference));
  // Ordered by kind of setting across the three groups, such as 1504, 1509, 1513, and not group by
  // group. It leaves out 2509, 2510 and 2511, which ok does store.
  std::vector<ColourStep> changes =
      Ended(Each(K::kStore, {1504, 1509, 1513, 1354, 1353, 1516, 1335, 1334, 1519, 1332, 1330, 1522, 1599, 1592,
                             1584, 1524, 1627, 1526},
                 kReference));

  // The result points into this object's vectors, so the object must outlive it and the vectors
  // must not change meanwhile. Calling this on a temporary would leave dangling pointers.
  ColourDialogTemplate Describe() const {
    // Filled by position, with refill serving two of the places. The pointers carry no lengths, so
    // a reader depends on the closing entry of each list.
    return {128,         6633,    kHelp,         kDisable,  nullptr,        kStopIcons, refill.data(),
            nullptr,     refill.data(), select.data(), ok.data(), changes.data(), kDefaults,  true};
  }
};

}  // namespace ddproctest
