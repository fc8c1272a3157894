// The constant descriptions of the colour-setting templates: help topics,
// disable lists, owner-drawn combos, stop icons, and the fill, select, store,
// change and Default lists each template runs (ddproc/colour_dialog_templates.h).
#include <array>
#include <cstddef>

#include <ddproc/colour_dialog_templates.h>

namespace vx::ddproc {
namespace {

using K = ColourStepKind;
using V = ColourVariant;
using F = ColourField;

// Holds constant tables that drive the colour dialog engine; apart from small compile-time
// builders there is no logic here. Each template gathers zero-ended lists of control ids, steps
// and record fields, and the engine walks them in order, so the order of entries is behaviour.
// Fill lists are joined in front of select lists to make the initial list, and the templates with
// printer profiles reuse that joined list when profiles change. The same control often appears
// with one variant across its select, store and change steps, and these must be kept in agreement.
// The ColourDialogTemplate objects at the end point into the arrays above them.
template <size_t N>
using Steps = std::array<ColourStep, N>;

// These three builders only pair an id with a kind. The variant tells the fill, select or store
// routine how to treat the control, so leaving it out means kStandard.
constexpr ColourStep Fill(WORD id, V variant = V::kStandard) { return {id, K::kFill, variant}; }
constexpr ColourStep Select(WORD id, V variant = V::kStandard) { return {id, K::kSelect, variant}; }
constexpr ColourStep Store(WORD id, V variant = V::kStandard) { return {id, K::kStore, variant}; }
// A change step stores the control's choice with this variant.
constexpr ColourStep Change(WORD id, V variant = V::kStandard) { return Store(id, variant); }
// RunSteps stops on id 0 before it looks at the kind, so kFill here is never carried out. A step
// list without this entry would be read past its end.
constexpr ColourStep kEnd{0, K::kFill};

// `first` without its end, then `second`.
template <size_t A, size_t B>
constexpr Steps<A + B - 1> Then(const Steps<A>& first, const Steps<B>& second) {
  // The size drops one entry because only one end mark may remain. With kFill123 (9 entries) and
  // kSelect123 (10 entries) the result has 18: 17 steps and the end.
  Steps<A + B - 1> all{};
  // Copies A - 1 entries and so leaves out the end of `first`. Were it kept, RunSteps would stop
  // there and no step of `second` would run.
  for (size_t i = 0; i + 1 < A; ++i) all[i] = first[i];
  // Starts at A - 1, the place where the end of `first` would have stood. The end of `second` is
  // copied too and closes the joined list.
  for (size_t i = 0; i < B; ++i) all[A - 1 + i] = second[i];
  return all;
}

// Stands in the topic half of a pair, as for 1069 in each help table. It keeps the control listed,
// which is different from the {0, 0} pair that closes the table.
constexpr DWORD kNoTopic = 0xFFFFFFFF;

// ---- 123: Image and Text, Graphics same as one of them -------------------------

constexpr HelpIdPair kHelp123[] = {
    {1501, 6640}, {1502, 6650}, {1504, 6650}, {1468, 6660}, {1354, 6660}, {1469, 6670},    {1335, 6670},
    {1471, 6675}, {1332, 6675}, {1506, 6680}, {1507, 6690}, {1509, 6690}, {1465, 6700},    {1353, 6700},
    {1466, 6710}, {1334, 6710}, {1467, 6720}, {1330, 6720}, {1473, 6730}, {1477, 6780},    {1475, 6790},
    {1069, kNoTopic}, {1032, 9510}, {0, 0}};
// Holds the controls of kHelp123 except 1069, in the same order. The other full disable lists keep
// the same relation to their help tables, apart from stop icon 1636, so a control added to one
// usually belongs in both.
constexpr LONG kDisable123[] = {1501, 1502, 1504, 1468, 1354, 1469, 1335, 1471, 1332, 1506, 1507,
                                1509, 1465, 1353, 1466, 1334, 1467, 1330, 1473, 1477, 1475, 1032, 0};
// Type 3 leaves the group boxes and labels enabled.
constexpr LONG kDisable123Type3[] = {1504, 1354, 1335, 1332, 1509, 1353, 1334, 1330, 1477, 1475, 1032, 0};
// The same eight controls that kFill123 fills, in another order. A combo added to the fill list of
// a template with an owner-drawn list belongs here as well.
constexpr WORD kOwnerDrawn123[] = {1330, 1332, 1334, 1335, 1353, 1354, 1504, 1509, 0};
// These ids follow the combos of the template: 1403 is listed just where 1335 exists, so 125 and
// 124, which lack 1335, lack 1403 too.
constexpr WORD kStopIcons123[] = {1400, 1401, 1402, 1403, 1503, 1505, 1508, 1510, 0};

// 1504 and 1509 are filled with kTableOnly here, whereas the templates with printer profiles fill
// the same two ids with the standard variant. 1477 has no fill, as it is only selected and stored.
constexpr auto kFill123 = std::to_array<ColourStep>({Fill(1504, V::kTableOnly), Fill(1354), Fill(1335), Fill(1332),
                                                     Fill(1509, V::kTableOnly), Fill(1353), Fill(1334), Fill(1330),
                                                     kEnd});
// 1504 and 1509 must use kRgbValue here as they do in kOk123 and kChanges123; a different variant
// on one side would show a choice by one rule and save it by another.
constexpr auto kSelect123 =
    std::to_array<ColourStep>({Select(1504, V::kRgbValue), Select(1354), Select(1335), Select(1332),
                               Select(1509, V::kRgbValue), Select(1353), Select(1334), Select(1330), Select(1477),
                               kEnd});
// Every fill comes before the first select, so each selection is made in a list that already has
// its entries.
constexpr auto kInit123 = Then(kFill123, kSelect123);
// The Graphics rule on 1477 is stored last, after the Image and Text controls, so it works from
// the values just written for them. 1475 needs no store of its own: it shares the rule with 1477
// and appears only in the change list.
constexpr auto kOk123 =
    std::to_array<ColourStep>({Store(1504, V::kRgbValue), Store(1354), Store(1335), Store(1332),
                               Store(1509, V::kRgbValue), Store(1353), Store(1334), Store(1330),
                               Store(1477, V::kSameAsRgbValue), kEnd});
// 1477 and 1475 carry the same variant because either of them can change the one Graphics rule.
// The variant given here is the one ColorControlChanged uses to remember, store and, after a
// refusal, select the control again.
constexpr auto kChanges123 = std::to_array<ColourStep>(
    {Change(1477, V::kSameAsRgbValue), Change(1475, V::kSameAsRgbValue), Change(1504, V::kRgbValue), Change(1354),
     Change(1335), Change(1332), Change(1509, V::kRgbValue), Change(1353), Change(1334), Change(1330), kEnd});
// Graphics has no group here; only nColorGraphics, the one byte that holds its choice, is
// restored. The two RGB fields bring their references along, 2 + 172 bytes each, and the two
// groups are copied whole.
constexpr ColourField kDefaults123[] = {F::kImageRgb, F::kImageGroup, F::kCharRgb, F::kCharGroup, F::kColorGraphics,
                                        F::kEnd};

// The two 123 templates differ in nothing but help context and disable list, so all else is set
// once here. Designated initialisers must keep the order in which the struct declares its members.
// The data() pointers stay valid because the arrays have static storage.
constexpr ColourDialogTemplate Template123(DWORD help, const LONG* disable) {
  return {.dialogId = 123,
          .helpContext = help,
          .helpIds = kHelp123,
          .disableList = disable,
          .ownerDrawnCombos = kOwnerDrawn123,
          .stopIcons = kStopIcons123,
          .init = kInit123.data(),
          .activate = kSelect123.data(),
          .profilesChanged = nullptr,
          .afterDefault = kSelect123.data(),
          .okStore = kOk123.data(),
          .changes = kChanges123.data(),
          .defaults = kDefaults123,
          .downloadManager = false};
}

// ---- 125 and 2508: one RGB source, Graphics same as an object -----------------

constexpr HelpIdPair kHelp2508[] = {
    {1632, 6634}, {1636, 6634}, {1634, 6634}, {1501, 6640}, {1468, 6660}, {1354, 6660}, {1469, 6670},
    {1335, 6670}, {1471, 6675}, {1332, 6675}, {1506, 6680}, {1465, 6700}, {1353, 6700}, {1466, 6710},
    {1334, 6710}, {1467, 6720}, {1330, 6720}, {1473, 6730}, {1477, 6780}, {1475, 6790}, {1069, kNoTopic},
    {1032, 9510}, {0, 0}};
// 125 shows no Image gray treatment: its table lacks that pair.
constexpr HelpIdPair kHelp125[] = {
    {1632, 6634}, {1636, 6634}, {1634, 6634}, {1501, 6640}, {1468, 6660}, {1354, 6660}, {1471, 6675},
    {1332, 6675}, {1506, 6680}, {1465, 6700}, {1353, 6700}, {1466, 6710}, {1334, 6710}, {1467, 6720},
    {1330, 6720}, {1473, 6730}, {1477, 6780}, {1475, 6790}, {1069, kNoTopic}, {1032, 9510}, {0, 0}};
// 1636 is in the help table but not here; it is one of the stop icons. 1469 and 1335 are absent
// because this template lacks that pair.
constexpr LONG kDisable125[] = {1632, 1634, 1501, 1468, 1354, 1471, 1332, 1506, 1465,
                                1353, 1466, 1334, 1467, 1330, 1473, 1477, 1475, 1032, 0};
// kDisable125 with 1469 and 1335 added, the pair that sets 2508 apart from 125.
constexpr LONG kDisable2508[] = {1632, 1634, 1501, 1468, 1354, 1469, 1335, 1471, 1332, 1506,
                                 1465, 1353, 1466, 1334, 1467, 1330, 1473, 1477, 1475, 1032, 0};
constexpr WORD kOwnerDrawn125[] = {1330, 1332, 1334, 1353, 1354, 1634, 0};
// 1636 is the icon that comes with 1634, the single RGB control; 1503 and 1508, listed where 1504
// and 1509 exist, are not needed.
constexpr WORD kStopIcons125[] = {1400, 1401, 1402, 1505, 1510, 1636, 0};
constexpr WORD kStopIcons2508[] = {1400, 1401, 1402, 1403, 1505, 1510, 1636, 0};

// One RGB control, 1634, takes the place of 1504 and 1509, and it is filled, selected and stored
// with the standard variant throughout.
constexpr auto kFill125 =
    std::to_array<ColourStep>({Fill(1634), Fill(1354), Fill(1332), Fill(1353), Fill(1334), Fill(1330), kEnd});
// Also serves as the activation and after-Default list, so both of those select again without
// filling the combos anew.
constexpr auto kSelect125 = std::to_array<ColourStep>(
    {Select(1634), Select(1354), Select(1332), Select(1353), Select(1334), Select(1330), Select(1477), kEnd});
// 7 and 8 entries join to 14: six fills, seven selects and the end. The extra select is 1477.
constexpr auto kInit125 = Then(kFill125, kSelect125);
// kSameAsObjects replaces the kSameAsRgbValue of 123: the RGB choice is common to all objects
// here, so there is none per object for Graphics to follow. The rule again comes after the stores
// of the objects.
constexpr auto kOk125 = std::to_array<ColourStep>({Store(1634), Store(1354), Store(1332), Store(1353), Store(1334),
                                                   Store(1330), Store(1477, V::kSameAsObjects), kEnd});
// Both 1477 and 1475 store the rule with the variant that kOk125 uses, so an immediate change and
// a later OK write the same thing.
constexpr auto kChanges125 =
    std::to_array<ColourStep>({Change(1477, V::kSameAsObjects), Change(1475, V::kSameAsObjects), Change(1634),
                               Change(1354), Change(1332), Change(1353), Change(1334), Change(1330), kEnd});

// The order of kFill125 with 1335 set between 1354 and 1332. The select and store lists below put
// it in the same place.
constexpr auto kFill2508 = std::to_array<ColourStep>(
    {Fill(1634), Fill(1354), Fill(1335), Fill(1332), Fill(1353), Fill(1334), Fill(1330), kEnd});
// Like kSelect125, it runs at activation and after a Default without a refill in front of it.
constexpr auto kSelect2508 = std::to_array<ColourStep>({Select(1634), Select(1354), Select(1335), Select(1332),
                                                        Select(1353), Select(1334), Select(1330), Select(1477), kEnd});
// 8 and 9 entries join to 16: seven fills, eight selects and the end.
constexpr auto kInit2508 = Then(kFill2508, kSelect2508);
// All seven combos are stored before 1477, for the same reason as in kOk123.
constexpr auto kOk2508 =
    std::to_array<ColourStep>({Store(1634), Store(1354), Store(1335), Store(1332), Store(1353), Store(1334),
                               Store(1330), Store(1477, V::kSameAsObjects), kEnd});
// The two ids of the Graphics rule stand at the end here and at the front in kChanges125. Each id
// occurs once in either list, so a search by id finds the same step.
constexpr auto kChanges2508 = std::to_array<ColourStep>(
    {Change(1634), Change(1354), Change(1335), Change(1332), Change(1353), Change(1334), Change(1330),
     Change(1477, V::kSameAsObjects), Change(1475, V::kSameAsObjects), kEnd});

// Shared by 125 and 2508, so an edit reaches both. kCommonRgb has no profile reference: its copy
// is 2 bytes, against 174 for kImageRgb. As in 123, Graphics is restored through nColorGraphics
// alone.
constexpr ColourField kDefaultsCommonRgb[] = {F::kCommonRgb, F::kImageGroup, F::kCharGroup, F::kColorGraphics,
                                              F::kEnd};

// ---- 2506: every object on its own, with edges -----------------------------------

constexpr HelpIdPair kHelp2506[] = {
    {1501, 6640}, {1502, 6650}, {1504, 6650}, {1468, 6660}, {1354, 6660}, {1469, 6670}, {1335, 6670},
    {1471, 6675}, {1332, 6675}, {2509, 6677}, {1506, 6680}, {1507, 6690}, {1509, 6690}, {1465, 6700},
    {1353, 6700}, {1466, 6710}, {1334, 6710}, {1467, 6720}, {1330, 6720}, {2510, 6721}, {1473, 6730},
    {1511, 6740}, {1513, 6740}, {1514, 6750}, {1516, 6750}, {1517, 6760}, {1519, 6760}, {1520, 6770},
    {1522, 6770}, {2511, 6771}, {1069, kNoTopic}, {1032, 9510}, {0, 0}};
// 1477 and 1475 are absent, because Graphics has controls of its own here: 1511 to 1522 and the
// edge control 2511.
constexpr LONG kDisable2506[] = {1501, 1502, 1504, 1468, 1354, 1469, 1335, 1471, 1332, 2509, 1506,
                                 1507, 1509, 1465, 1353, 1466, 1334, 1467, 1330, 2510, 1473, 1511,
                                 1513, 1514, 1516, 1517, 1519, 1520, 1522, 2511, 1032, 0};
// The eight icons of 123, four more for the Graphics combos 1513, 1516, 1519 and 1522, and three,
// 2513 to 2515, that come with the edge controls 2509 to 2511: fifteen in all.
constexpr WORD kStopIcons2506[] = {1400, 1401, 1402, 1403, 1503, 1505, 1508, 1510,
                                   1512, 1515, 1518, 1521, 2513, 2514, 2515, 0};

// Graphics gets its own fills, and its RGB combo 1513 takes kTableOnly just as 1504 and 1509 do.
// The edge controls 2509, 2510 and 2511 have no list to fill and first appear among the selects.
constexpr auto kFill2506 = std::to_array<ColourStep>(
    {Fill(1504, V::kTableOnly), Fill(1354), Fill(1335), Fill(1332), Fill(1509, V::kTableOnly), Fill(1353),
     Fill(1334), Fill(1330), Fill(1513, V::kTableOnly), Fill(1516), Fill(1519), Fill(1522), kEnd});
// Goes through the objects one after another: Image up to 2509, Text up to 2510, Graphics up to
// 2511. The three RGB combos share kRgbValue with the store and change lists.
constexpr auto kSelect2506 = std::to_array<ColourStep>(
    {Select(1504, V::kRgbValue), Select(1354), Select(1335), Select(1332), Select(2509), Select(1509, V::kRgbValue),
     Select(1353), Select(1334), Select(1330), Select(2510), Select(1513, V::kRgbValue), Select(1516), Select(1519),
     Select(1522), Select(2511), kEnd});
// 13 and 16 entries join to 28: twelve fills, fifteen selects and the end.
constexpr auto kInit2506 = Then(kFill2506, kSelect2506);
// Stores the same fifteen controls as kSelect2506 in the same order. No same-as rule has to come
// last, since each object is stored from its own controls.
constexpr auto kOk2506 = std::to_array<ColourStep>(
    {Store(1504, V::kRgbValue), Store(1354), Store(1335), Store(1332), Store(2509), Store(1509, V::kRgbValue),
     Store(1353), Store(1334), Store(1330), Store(2510), Store(1513, V::kRgbValue), Store(1516), Store(1519),
     Store(1522), Store(2511), kEnd});
// The edge controls have change steps here, so a click on one is stored and checked at once.
// Template 2505 has the same three controls without such steps.
constexpr auto kChanges2506 = std::to_array<ColourStep>(
    {Change(2509), Change(2510), Change(2511), Change(1504, V::kRgbValue), Change(1354), Change(1335), Change(1332),
     Change(1509, V::kRgbValue), Change(1353), Change(1334), Change(1330), Change(1513, V::kRgbValue), Change(1516),
     Change(1519), Change(1522), kEnd});
// Graphics is restored in full, with RGB mode, reference and group, and there is no kColorGraphics
// because no control here sets it. Each edge field adds a single byte next to its object.
constexpr ColourField kDefaults2506[] = {F::kImageRgb,    F::kImageGroup,    F::kImageEdge, F::kCharRgb,
                                         F::kCharGroup,   F::kCharEdge,      F::kGraphicsRgb,
                                         F::kGraphicsGroup, F::kGraphEdge,   F::kEnd};

// ---- 2529 and 2530: halftones only -------------------------------------------------

constexpr HelpIdPair kHelpHalftone[] = {{1501, 6640}, {1471, 6675}, {1332, 6675}, {1506, 6680},
                                        {1467, 6720}, {1330, 6720}, {1473, 6730}, {1520, 6770},
                                        {1522, 6770}, {1069, kNoTopic}, {1032, 9510}, {0, 0}};
// Three combos, 1332, 1330 and 1522, with their labels and boxes, and 1032. The ids that the RGB
// and gray controls bring elsewhere are left out.
constexpr LONG kDisableHalftone[] = {1501, 1471, 1332, 1506, 1467, 1330, 1473, 1520, 1522, 1032, 0};
// One icon for each of the three combos: 1505, 1510 and 1521.
constexpr WORD kStopIconsHalftone[] = {1505, 1510, 1521, 0};

// One halftone combo for each of Image, Text and Graphics, all with the standard variant, so the
// lists below differ only in the kind of step.
constexpr auto kFillHalftone = std::to_array<ColourStep>({Fill(1332), Fill(1330), Fill(1522), kEnd});
constexpr auto kSelectHalftone = std::to_array<ColourStep>({Select(1332), Select(1330), Select(1522), kEnd});
// 4 and 4 entries join to 7: three fills, three selects and the end.
constexpr auto kInitHalftone = Then(kFillHalftone, kSelectHalftone);
constexpr auto kOkHalftone = std::to_array<ColourStep>({Store(1332), Store(1330), Store(1522), kEnd});
// Each combo stores to its own object, so there is no rule step and the order has no bearing on
// the result.
constexpr auto kChangesHalftone = std::to_array<ColourStep>({Change(1332), Change(1330), Change(1522), kEnd});
// Copies each object's group whole, sizeof(OemColorObject) bytes, and not just the halftone. Other
// settings kept in a group therefore go back to their defaults too, even though this dialog shows
// no control for them.
constexpr ColourField kDefaultsHalftone[] = {F::kImageGroup, F::kCharGroup, F::kGraphicsGroup, F::kEnd};

// 2529 and 2530 differ only in their help context. Both carry dialogId 125 and not their own
// number, and neither names owner-drawn combos or a list for changed profiles.
constexpr ColourDialogTemplate TemplateHalftone(DWORD help) {
  return {.dialogId = 125,
          .helpContext = help,
          .helpIds = kHelpHalftone,
          .disableList = kDisableHalftone,
          .ownerDrawnCombos = nullptr,
          .stopIcons = kStopIconsHalftone,
          .init = kInitHalftone.data(),
          .activate = kSelectHalftone.data(),
          .profilesChanged = nullptr,
          .afterDefault = kSelectHalftone.data(),
          .okStore = kOkHalftone.data(),
          .changes = kChangesHalftone.data(),
          .defaults = kDefaultsHalftone,
          .downloadManager = false};
}

// ---- 122, 124 and 2507: Image and Text with the printer's profiles ---------------
// Graphics follow one object with its RGB value and reference; a Simulation
// group; 122 adds a page Destination. Every list is refilled on activation
// and for message 1124, after which the graphics rule runs again.

constexpr V kRef = V::kRgbReference;
// Used wherever 1477 or 1475 is stored in these three templates: at OK, on a change, and after a
// profile refresh. A different variant in one of those places would leave Graphics with a value
// but not the matching reference.
constexpr V kGraphicsRule = V::kSameAsRgbReference;

constexpr HelpIdPair kHelp122[] = {
    {1501, 6640}, {1502, 6650}, {1504, 6650}, {1468, 6660}, {1354, 6660}, {1469, 6670},     {1335, 6670},
    {1471, 6675}, {1332, 6675}, {1506, 6680}, {1507, 6690}, {1509, 6690}, {1465, 6700},     {1353, 6700},
    {1466, 6710}, {1334, 6710}, {1467, 6720}, {1330, 6720}, {1473, 6730}, {1477, 6780},     {1475, 6790},
    {1523, kNoTopic}, {1398, 6810}, {1524, 6810}, {1526, 6830}, {1625, 6855}, {1627, 6855}, {1630, kNoTopic},
    {1408, 6820}, {1525, 6820}, {1393, 6840}, {1528, 6850}, {1069, kNoTopic}, {1032, 9510}, {0, 0}};
constexpr HelpIdPair kHelp124[] = {
    {1501, 6640}, {1502, 6650}, {1504, 6650}, {1468, 6660}, {1354, 6660}, {1471, 6675},     {1332, 6675},
    {1506, 6680}, {1507, 6690}, {1509, 6690}, {1465, 6700}, {1353, 6700}, {1466, 6710},     {1334, 6710},
    {1467, 6720}, {1330, 6720}, {1473, 6730}, {1477, 6780}, {1475, 6790}, {1523, kNoTopic}, {1398, 6810},
    {1524, 6810}, {1526, 6830}, {1625, 6855}, {1627, 6855}, {1393, 6840}, {1528, 6850},     {1069, kNoTopic},
    {1032, 9510}, {0, 0}};
constexpr HelpIdPair kHelp2507[] = {
    {1501, 6640}, {1502, 6650}, {1504, 6650}, {1468, 6660}, {1354, 6660}, {1469, 6670},     {1335, 6670},
    {1471, 6675}, {1332, 6675}, {1506, 6680}, {1507, 6690}, {1509, 6690}, {1465, 6700},     {1353, 6700},
    {1466, 6710}, {1334, 6710}, {1467, 6720}, {1330, 6720}, {1473, 6730}, {1477, 6780},     {1475, 6790},
    {1523, kNoTopic}, {1398, 6810}, {1524, 6810}, {1526, 6830}, {1625, 6855}, {1627, 6855}, {1393, 6840},
    {1528, 6850}, {1069, kNoTopic}, {1032, 9510}, {0, 0}};
// Adds the Simulation controls to those of 123, and also 1630, 1408 and 1525, which belong to the
// Destination and are missing from 124 and 2507.
constexpr LONG kDisable122[] = {1501, 1502, 1504, 1468, 1354, 1469, 1335, 1471, 1332, 1506, 1507, 1509,
                                1465, 1353, 1466, 1334, 1467, 1330, 1473, 1477, 1475, 1523, 1398, 1524,
                                1526, 1625, 1627, 1630, 1408, 1525, 1528, 1393, 1032, 0};
// kDisable122 without 1469 and 1335 and without the Destination ids 1630, 1408 and 1525.
constexpr LONG kDisable124[] = {1501, 1502, 1504, 1468, 1354, 1471, 1332, 1506, 1507, 1509, 1465, 1353, 1466, 1334,
                                1467, 1330, 1473, 1477, 1475, 1523, 1398, 1524, 1526, 1625, 1627, 1528, 1393, 1032, 0};
// kDisable124 with 1469 and 1335 put back, so it differs from kDisable122 only by the three
// Destination ids.
constexpr LONG kDisable2507[] = {1501, 1502, 1504, 1468, 1354, 1469, 1335, 1471, 1332, 1506, 1507,
                                 1509, 1465, 1353, 1466, 1334, 1467, 1330, 1473, 1477, 1475, 1523,
                                 1398, 1524, 1526, 1625, 1627, 1528, 1393, 1032, 0};
// The eleven combos of kFill122. 1526 is missing because it has no fill step, only select, store
// and change.
constexpr WORD kOwnerDrawn122[] = {1330, 1332, 1334, 1335, 1353, 1354, 1504, 1509, 1524, 1525, 1627, 0};
constexpr WORD kOwnerDrawn124[] = {1330, 1332, 1334, 1353, 1354, 1504, 1509, 1524, 1627, 0};
// 1486 is listed here alone, just as the Destination combo 1525 exists in 122 alone.
constexpr WORD kStopIcons122[] = {1400, 1401, 1402, 1403, 1482, 1486, 1503, 1505,
                                  1508, 1510, 1527, 1529, 1530, 1629, 0};
// The icons of 122 without 1403, which goes with 1335, and without 1486, which goes with 1525:
// twelve instead of fourteen.
constexpr WORD kStopIcons124[] = {1400, 1401, 1402, 1482, 1503, 1505, 1508, 1510, 1527, 1529, 1530, 1629, 0};
constexpr WORD kStopIcons2507[] = {1400, 1401, 1402, 1403, 1482, 1503, 1505, 1508, 1510, 1527, 1529, 1530, 1629, 0};

// A list of one store, made to be joined behind a refill. It must follow the selects: it reads the
// choice from 1477, and that control has to show the record's setting first.
constexpr auto kGraphicsRuleStep = std::to_array<ColourStep>({Store(1477, kGraphicsRule), kEnd});

// 1504 and 1509 are filled with the standard variant and not kTableOnly as in 123. The Simulation
// combos 1524 and 1627 and the Destination combo 1525 come last.
constexpr auto kFill122 =
    std::to_array<ColourStep>({Fill(1504), Fill(1354), Fill(1335), Fill(1332), Fill(1509), Fill(1353), Fill(1334),
                               Fill(1330), Fill(1524), Fill(1627), Fill(1525), kEnd});
// The RGB combos are selected by reference, matching the stores in kOk122. 1477 and 1526 have no
// fill and are only set here.
constexpr auto kSelect122 = std::to_array<ColourStep>(
    {Select(1504, kRef), Select(1354), Select(1335), Select(1332), Select(1509, kRef), Select(1353), Select(1334),
     Select(1330), Select(1477), Select(1524), Select(1526), Select(1627), Select(1525), kEnd});
// 12 and 14 entries join to 25: eleven fills, thirteen selects and the end. It serves both as the
// initial and as the activation list, so coming back to the dialog builds the combos anew.
constexpr auto kRefill122 = Then(kFill122, kSelect122);
// 25 and 2 entries join to 26, with the store of 1477 as the last step before the end. Graphics
// holds a copy of one object's RGB value and reference, so it has to be written again once the
// lists are rebuilt.
constexpr auto kProfilesChanged122 = Then(kRefill122, kGraphicsRuleStep);
// The rule on 1477 comes after the stores of 1504 and 1509, whose value and reference it takes
// over. The Simulation and Destination controls after it do not feed the rule.
constexpr auto kOk122 = std::to_array<ColourStep>(
    {Store(1504, kRef), Store(1354), Store(1335), Store(1332), Store(1509, kRef), Store(1353), Store(1334),
     Store(1330), Store(1477, kGraphicsRule), Store(1524), Store(1526), Store(1627), Store(1525), kEnd});
// Fourteen change steps against thirteen stores at OK: the extra one is 1475, the second control
// of the Graphics rule.
constexpr auto kChanges122 = std::to_array<ColourStep>(
    {Change(1477, kGraphicsRule), Change(1475, kGraphicsRule), Change(1526), Change(1504, kRef), Change(1354),
     Change(1335), Change(1332), Change(1509, kRef), Change(1353), Change(1334), Change(1330), Change(1627),
     Change(1524), Change(1525), kEnd});
// Four entries bring a 172-byte reference with them: Image RGB, Text RGB, Simulation and
// Destination. kMatchPaperColor (1 byte) and kSimCmykGray (2 bytes) are separate fields, so
// kSimulation alone would leave them as they were.
constexpr ColourField kDefaults122[] = {F::kImageRgb,   F::kImageGroup,      F::kCharRgb,     F::kCharGroup,
                                        F::kColorGraphics, F::kSimulation,   F::kMatchPaperColor,
                                        F::kSimCmykGray, F::kDestination,    F::kEnd};

// kFill122 without 1335 and 1525, which leaves nine fills.
constexpr auto kFill124 =
    std::to_array<ColourStep>({Fill(1504), Fill(1354), Fill(1332), Fill(1509), Fill(1353), Fill(1334), Fill(1330),
                               Fill(1524), Fill(1627), kEnd});
// The RGB combos keep the kRef variant of 122. It is also the after-Default list, where the combos
// keep their entries and only the choice is set again.
constexpr auto kSelect124 = std::to_array<ColourStep>(
    {Select(1504, kRef), Select(1354), Select(1332), Select(1509, kRef), Select(1353), Select(1334), Select(1330),
     Select(1477), Select(1524), Select(1526), Select(1627), kEnd});
// 10 and 12 entries join to 21: nine fills, eleven selects and the end.
constexpr auto kRefill124 = Then(kFill124, kSelect124);
// 21 and 2 entries join to 22; the rule on 1477 runs after all the selects, as in 122.
constexpr auto kProfilesChanged124 = Then(kRefill124, kGraphicsRuleStep);
// Stores the controls in the order of kSelect124, which puts 1477 behind both RGB combos and their
// object combos.
constexpr auto kOk124 = std::to_array<ColourStep>(
    {Store(1504, kRef), Store(1354), Store(1332), Store(1509, kRef), Store(1353), Store(1334), Store(1330),
     Store(1477, kGraphicsRule), Store(1524), Store(1526), Store(1627), kEnd});
// The order of kChanges122 without 1335 and 1525, so twelve steps remain.
constexpr auto kChanges124 = std::to_array<ColourStep>(
    {Change(1477, kGraphicsRule), Change(1475, kGraphicsRule), Change(1526), Change(1504, kRef), Change(1354),
     Change(1332), Change(1509, kRef), Change(1353), Change(1334), Change(1330), Change(1627), Change(1524), kEnd});
// Shared by 124 and 2507: kDefaults122 without kDestination. With no Destination control in either
// dialog, a Default must not alter that setting unseen.
constexpr ColourField kDefaultsSimulation[] = {F::kImageRgb,      F::kImageGroup,  F::kCharRgb,         F::kCharGroup,
                                        F::kColorGraphics, F::kSimulation,  F::kMatchPaperColor, F::kSimCmykGray,
                                        F::kEnd};

// 2507 keeps 122's order without the Destination; Default's refresh selects
// without the fill.
constexpr auto kFill2507 =
    std::to_array<ColourStep>({Fill(1504), Fill(1354), Fill(1335), Fill(1332), Fill(1509), Fill(1353), Fill(1334),
                               Fill(1330), Fill(1524), Fill(1627), kEnd});
// The same list as kSelect122 up to 1627; only the last step, for 1525, is missing.
constexpr auto kSelect2507 = std::to_array<ColourStep>(
    {Select(1504, kRef), Select(1354), Select(1335), Select(1332), Select(1509, kRef), Select(1353), Select(1334),
     Select(1330), Select(1477), Select(1524), Select(1526), Select(1627), kEnd});
// 11 and 13 entries join to 23: ten fills, twelve selects and the end.
constexpr auto kRefill2507 = Then(kFill2507, kSelect2507);
// 23 and 2 entries join to 24, again with the Graphics rule as the last step.
constexpr auto kProfilesChanged2507 = Then(kRefill2507, kGraphicsRuleStep);
// As in 122, 1477 is stored only after the Image and Text controls it depends on.
constexpr auto kOk2507 = std::to_array<ColourStep>(
    {Store(1504, kRef), Store(1354), Store(1335), Store(1332), Store(1509, kRef), Store(1353), Store(1334),
     Store(1330), Store(1477, kGraphicsRule), Store(1524), Store(1526), Store(1627), kEnd});
// Both RGB combos lead and the Graphics rule stands near the end, unlike 122 and 124. The ids are
// those of kChanges124 and 1335, each with the same variant as there.
constexpr auto kChanges2507 = std::to_array<ColourStep>(
    {Change(1504, kRef), Change(1509, kRef), Change(1354), Change(1335), Change(1332), Change(1353), Change(1334),
     Change(1330), Change(1524), Change(1627), Change(1477, kGraphicsRule), Change(1475, kGraphicsRule),
     Change(1526), kEnd});

// ---- 128 and 2505: every object with its own profiles -----------------------------

constexpr HelpIdPair kHelp128[] = {
    {1501, 6640}, {1502, 6650}, {1504, 6650}, {1468, 6660}, {1354, 6660}, {1469, 6670},     {1335, 6670},
    {1597, 6860}, {1599, 6860}, {1471, 6675}, {1332, 6675}, {1506, 6680}, {1507, 6690},     {1509, 6690},
    {1465, 6700}, {1353, 6700}, {1466, 6710}, {1334, 6710}, {1589, 6865}, {1592, 6865},     {1467, 6720},
    {1330, 6720}, {1473, 6730}, {1511, 6740}, {1513, 6740}, {1514, 6750}, {1516, 6750},     {1517, 6760},
    {1519, 6760}, {1582, 6870}, {1584, 6870}, {1520, 6770}, {1522, 6770}, {1523, kNoTopic}, {1398, 6810},
    {1524, 6810}, {1526, 6830}, {1625, 6855}, {1627, 6855}, {1393, 6840}, {1528, 6850},     {1069, kNoTopic},
    {1032, 9510}, {0, 0}};
constexpr HelpIdPair kHelp2505[] = {
    {1501, 6640}, {1502, 6650}, {1504, 6650}, {1468, 6660}, {1354, 6660}, {1469, 6670},     {1335, 6670},
    {1597, 6860}, {1599, 6860}, {1471, 6675}, {1332, 6675}, {2509, 6677}, {1506, 6680},     {1507, 6690},
    {1509, 6690}, {1465, 6700}, {1353, 6700}, {1466, 6710}, {1334, 6710}, {1589, 6865},     {1592, 6865},
    {1467, 6720}, {1330, 6720}, {2510, 6721}, {1473, 6730}, {1511, 6740}, {1513, 6740},     {1514, 6750},
    {1516, 6750}, {1517, 6760}, {1519, 6760}, {1582, 6870}, {1584, 6870}, {1520, 6770},     {1522, 6770},
    {2511, 6771}, {1523, kNoTopic}, {1398, 6810}, {1524, 6810}, {1526, 6830}, {1625, 6855}, {1627, 6855},
    {1393, 6840}, {1528, 6850}, {1069, kNoTopic}, {1032, 9510}, {0, 0}};
// 1477 and 1475 give way to the Graphics controls 1511 to 1522, and 1599, 1592 and 1584 come in
// with their labels, one for each object.
constexpr LONG kDisable128[] = {1501, 1502, 1504, 1468, 1354, 1469, 1335, 1597, 1599, 1471, 1332, 1506, 1507, 1509,
                                1465, 1353, 1466, 1334, 1589, 1592, 1467, 1330, 1473, 1511, 1513, 1514, 1516, 1517,
                                1519, 1582, 1584, 1520, 1522, 1523, 1398, 1524, 1526, 1625, 1627, 1393, 1528, 1032, 0};
// kDisable128 with the three edge controls 2509, 2510 and 2511 added, each at the end of its
// object's controls.
constexpr LONG kDisable2505[] = {1501, 1502, 1504, 1468, 1354, 1469, 1335, 1597, 1599, 1471, 1332, 2509,
                                 1506, 1507, 1509, 1465, 1353, 1466, 1334, 1589, 1592, 1467, 1330, 2510,
                                 1473, 1511, 1513, 1514, 1516, 1517, 1519, 1582, 1584, 1520, 1522, 2511,
                                 1523, 1398, 1524, 1526, 1625, 1627, 1393, 1528, 1032, 0};
// Seventeen ids, the same set as kFill128. The order differs from the fill list, so compare the
// two by content when adding a combo.
constexpr WORD kOwnerDrawn128[] = {1330, 1332, 1334, 1335, 1353, 1354, 1516, 1519, 1522,
                                   1627, 1504, 1509, 1513, 1524, 1599, 1592, 1584, 0};
// Beyond the icons of 2507 it has 1512, 1515, 1518 and 1521 for the Graphics combos, and 1587,
// 1594 and 1601, which appear only together with 1584, 1592 and 1599.
constexpr WORD kStopIcons128[] = {1400, 1401, 1402, 1403, 1482, 1503, 1505, 1508, 1510, 1512,
                                  1515, 1518, 1521, 1527, 1529, 1530, 1587, 1594, 1601, 1629, 0};
// The twenty icons of 128 and three more, 2513 to 2515, for the edge controls.
constexpr WORD kStopIcons2505[] = {1400, 1401, 1402, 1403, 1482, 1503, 1505, 1508, 1510, 1512, 1515, 1518,
                                   1521, 1527, 1529, 1530, 1587, 1594, 1601, 1629, 2513, 2514, 2515, 0};

// Used by 2505 too, so a combo added here shows up in both dialogs and then needs select and store
// steps in both.
constexpr auto kFill128 = std::to_array<ColourStep>(
    {Fill(1504), Fill(1354), Fill(1335), Fill(1599), Fill(1332), Fill(1509), Fill(1353), Fill(1334), Fill(1592),
     Fill(1330), Fill(1513), Fill(1516), Fill(1519), Fill(1584), Fill(1522), Fill(1524), Fill(1627), kEnd});
// Three RGB combos are selected by reference, 1513 among them, because Graphics has its own
// profile here and does not follow another object.
constexpr auto kSelect128 = std::to_array<ColourStep>(
    {Select(1504, kRef), Select(1354), Select(1335), Select(1599), Select(1332), Select(1509, kRef), Select(1353),
     Select(1334), Select(1592), Select(1330), Select(1513, kRef), Select(1516), Select(1519), Select(1584),
     Select(1522), Select(1524), Select(1526), Select(1627), kEnd});
// 18 and 19 entries join to 36: seventeen fills, eighteen selects and the end. With no Graphics
// rule to run again, this list also serves unchanged when profiles change.
constexpr auto kRefill128 = Then(kFill128, kSelect128);
// The same eighteen controls and variants as kSelect128, so what OK writes is what a later select
// reads back.
constexpr auto kOk128 = std::to_array<ColourStep>(
    {Store(1504, kRef), Store(1354), Store(1335), Store(1599), Store(1332), Store(1509, kRef), Store(1353),
     Store(1334), Store(1592), Store(1330), Store(1513, kRef), Store(1516), Store(1519), Store(1584), Store(1522),
     Store(1524), Store(1526), Store(1627), kEnd});
// Eighteen steps, one for each control that kOk128 stores, in a different order. There is no 1475
// here, so the two sets are equal.
constexpr auto kChanges128 = std::to_array<ColourStep>(
    {Change(1526), Change(1504, kRef), Change(1354), Change(1335), Change(1332), Change(1509, kRef), Change(1353),
     Change(1334), Change(1330), Change(1513, kRef), Change(1516), Change(1519), Change(1522), Change(1627),
     Change(1599), Change(1592), Change(1584), Change(1524), kEnd});
// Seven entries carry a 172-byte reference: an RGB and a destination profile for each of the three
// objects, and the Simulation. No kColorGraphics is needed without the same-as rule.
constexpr ColourField kDefaults128[] = {
    F::kImageRgb,    F::kImageGroup,    F::kImageDest,  F::kCharRgb,    F::kCharGroup,       F::kCharDest,
    F::kGraphicsRgb, F::kGraphicsGroup, F::kGraphDest,  F::kSimulation, F::kMatchPaperColor, F::kSimCmykGray,
    F::kEnd};

// 2505 adds an edge box to each object; the boxes have no change step.
constexpr auto kSelect2505 = std::to_array<ColourStep>(
    {Select(1504, kRef), Select(1354), Select(1335), Select(1599), Select(1332), Select(2509), Select(1509, kRef),
     Select(1353), Select(1334), Select(1592), Select(1330), Select(2510), Select(1513, kRef), Select(1516),
     Select(1519), Select(1584), Select(1522), Select(2511), Select(1524), Select(1526), Select(1627), kEnd});
// kFill128 is enough here, as the edge boxes have no list to fill. 18 and 22 entries join to 39:
// seventeen fills, twenty-one selects and the end.
constexpr auto kRefill2505 = Then(kFill128, kSelect2505);
// The edge boxes 2509, 2510 and 2511 are stored here and in no change step, so these stores are
// what carries a user's edge choice into the record.
constexpr auto kOk2505 = std::to_array<ColourStep>(
    {Store(1504, kRef), Store(1354), Store(1335), Store(1599), Store(1332), Store(2509), Store(1509, kRef),
     Store(1353), Store(1334), Store(1592), Store(1330), Store(2510), Store(1513, kRef), Store(1516), Store(1519),
     Store(1584), Store(1522), Store(2511), Store(1524), Store(1526), Store(1627), kEnd});
// The same eighteen ids as kChanges128, grouped by kind of control and not by object.
constexpr auto kChanges2505 = std::to_array<ColourStep>(
    {Change(1504, kRef), Change(1509, kRef), Change(1513, kRef), Change(1354), Change(1353), Change(1516),
     Change(1335), Change(1334), Change(1519), Change(1332), Change(1330), Change(1522), Change(1599), Change(1592),
     Change(1584), Change(1524), Change(1627), Change(1526), kEnd});
// kDefaults128 with one edge byte for each object. The edge boxes then show the restored values
// through kSelect2505, which runs after the copy.
constexpr ColourField kDefaults2505[] = {
    F::kImageRgb,       F::kImageGroup, F::kImageDest,  F::kImageEdge,       F::kCharRgb,     F::kCharGroup,
    F::kCharDest,       F::kCharEdge,   F::kGraphicsRgb, F::kGraphicsGroup,  F::kGraphDest,   F::kGraphEdge,
    F::kSimulation,     F::kMatchPaperColor, F::kSimCmykGray, F::kEnd};

}  // namespace

// constinit has the compiler reject a template that is not a constant, so these objects are ready
// before any dynamic initialisation in the program runs.
constinit const ColourDialogTemplate kColourSetting123 = Template123(6600, kDisable123);
// The step lists and defaults are those of the template above; a change to them in Template123
// reaches both.
constinit const ColourDialogTemplate kColourSetting123Type3 = Template123(6621, kDisable123Type3);

// Activation runs the selects alone, so the combo entries made at initialisation stay in use.
// There is no list for changed profiles, which goes with downloadManager being false.
constinit const ColourDialogTemplate kColourSetting125 = {.dialogId = 125,
                                                          .helpContext = 6620,
                                                          .helpIds = kHelp125,
                                                          .disableList = kDisable125,
                                                          .ownerDrawnCombos = kOwnerDrawn125,
                                                          .stopIcons = kStopIcons125,
                                                          .init = kInit125.data(),
                                                          .activate = kSelect125.data(),
                                                          .profilesChanged = nullptr,
                                                          .afterDefault = kSelect125.data(),
                                                          .okStore = kOk125.data(),
                                                          .changes = kChanges125.data(),
                                                          .defaults = kDefaultsCommonRgb,
                                                          .downloadManager = false};

// Hints are collected under 123; WM_ACTIVATE is left to the caller.
constinit const ColourDialogTemplate kColourSetting2506 = {.dialogId = 123,
                                                           .helpContext = 6632,
                                                           .helpIds = kHelp2506,
                                                           .disableList = kDisable2506,
                                                           .ownerDrawnCombos = nullptr,
                                                           .stopIcons = kStopIcons2506,
                                                           .init = kInit2506.data(),
                                                           .activate = nullptr,
                                                           .profilesChanged = nullptr,
                                                           .afterDefault = kSelect2506.data(),
                                                           .okStore = kOk2506.data(),
                                                           .changes = kChanges2506.data(),
                                                           .defaults = kDefaults2506,
                                                           .downloadManager = false};

// Shares dialogId 125, the help context and the default fields with kColourSetting125, but has its
// own lists because of 1335. It names no owner-drawn combos.
constinit const ColourDialogTemplate kColourSetting2508 = {.dialogId = 125,
                                                           .helpContext = 6620,
                                                           .helpIds = kHelp2508,
                                                           .disableList = kDisable2508,
                                                           .ownerDrawnCombos = nullptr,
                                                           .stopIcons = kStopIcons2508,
                                                           .init = kInit2508.data(),
                                                           .activate = kSelect2508.data(),
                                                           .profilesChanged = nullptr,
                                                           .afterDefault = kSelect2508.data(),
                                                           .okStore = kOk2508.data(),
                                                           .changes = kChanges2508.data(),
                                                           .defaults = kDefaultsCommonRgb,
                                                           .downloadManager = false};

// The help context is the only thing that tells this template from the next one; all lists are
// shared.
constinit const ColourDialogTemplate kColourSetting2529 = TemplateHalftone(6637);
constinit const ColourDialogTemplate kColourSetting2530 = TemplateHalftone(6636);

// Hints are collected under the logical ids: 2505 under 128, 2507 under 124.
constinit const ColourDialogTemplate kColourSetting122 = {.dialogId = 122,
                                                          .helpContext = 6610,
                                                          .helpIds = kHelp122,
                                                          .disableList = kDisable122,
                                                          .ownerDrawnCombos = kOwnerDrawn122,
                                                          .stopIcons = kStopIcons122,
                                                          .init = kRefill122.data(),
                                                          .activate = kRefill122.data(),
                                                          .profilesChanged = kProfilesChanged122.data(),
                                                          .afterDefault = kSelect122.data(),
                                                          .okStore = kOk122.data(),
                                                          .changes = kChanges122.data(),
                                                          .defaults = kDefaults122,
                                                          .downloadManager = true};

// Activation refills the lists without the Graphics rule, while the list for changed profiles ends
// with it. After a Default only the selects run.
constinit const ColourDialogTemplate kColourSetting124 = {.dialogId = 124,
                                                          .helpContext = 6630,
                                                          .helpIds = kHelp124,
                                                          .disableList = kDisable124,
                                                          .ownerDrawnCombos = kOwnerDrawn124,
                                                          .stopIcons = kStopIcons124,
                                                          .init = kRefill124.data(),
                                                          .activate = kRefill124.data(),
                                                          .profilesChanged = kProfilesChanged124.data(),
                                                          .afterDefault = kSelect124.data(),
                                                          .okStore = kOk124.data(),
                                                          .changes = kChanges124.data(),
                                                          .defaults = kDefaultsSimulation,
                                                          .downloadManager = true};

// One joined list serves initialisation, activation and changed profiles, so an edit to kFill128
// or kSelect128 alters all three.
constinit const ColourDialogTemplate kColourSetting128 = {.dialogId = 128,
                                                          .helpContext = 6631,
                                                          .helpIds = kHelp128,
                                                          .disableList = kDisable128,
                                                          .ownerDrawnCombos = kOwnerDrawn128,
                                                          .stopIcons = kStopIcons128,
                                                          .init = kRefill128.data(),
                                                          .activate = kRefill128.data(),
                                                          .profilesChanged = kRefill128.data(),
                                                          .afterDefault = kSelect128.data(),
                                                          .okStore = kOk128.data(),
                                                          .changes = kChanges128.data(),
                                                          .defaults = kDefaults128,
                                                          .downloadManager = true};

// Unlike 128 it has no activation list, so the refill runs at initialisation and when profiles
// change, but not on activation.
constinit const ColourDialogTemplate kColourSetting2505 = {.dialogId = 128,
                                                           .helpContext = 6633,
                                                           .helpIds = kHelp2505,
                                                           .disableList = kDisable2505,
                                                           .ownerDrawnCombos = nullptr,
                                                           .stopIcons = kStopIcons2505,
                                                           .init = kRefill2505.data(),
                                                           .activate = nullptr,
                                                           .profilesChanged = kRefill2505.data(),
                                                           .afterDefault = kSelect2505.data(),
                                                           .okStore = kOk2505.data(),
                                                           .changes = kChanges2505.data(),
                                                           .defaults = kDefaults2505,
                                                           .downloadManager = true};

// Has the dialogId, help context and default fields of 124 but the controls of 122 without the
// Destination, and names no owner-drawn combos.
constinit const ColourDialogTemplate kColourSetting2507 = {.dialogId = 124,
                                                           .helpContext = 6630,
                                                           .helpIds = kHelp2507,
                                                           .disableList = kDisable2507,
                                                           .ownerDrawnCombos = nullptr,
                                                           .stopIcons = kStopIcons2507,
                                                           .init = kRefill2507.data(),
                                                           .activate = kRefill2507.data(),
                                                           .profilesChanged = kProfilesChanged2507.data(),
                                                           .afterDefault = kSelect2507.data(),
                                                           .okStore = kOk2507.data(),
                                                           .changes = kChanges2507.data(),
                                                           .defaults = kDefaultsSimulation,
                                                           .downloadManager = true};

}  // namespace vx::ddproc
