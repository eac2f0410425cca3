/*
 * Builds the body parts and the colours of the skins' looks. A body function starts a Body from
 * the default humanoid parts, repaints, reshapes or adds parts by name through chained calls, and
 * hands out the finished list; its Colours twin gives the palette whose slots those parts name as
 * swatches. The two have to agree on the slot names, so a swatch brought into one belongs in the
 * other as well. Slot names are reused from look to look: "accent" is the socks of Lederhosen but
 * the belt buckle of Santa. Calls share no state, since the lists are built afresh.
 */
#include "game/skins/SkinShapes.h"

#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <string>

namespace lurch::game::skins::shapes {

using engine::core::Color;
using engine::core::Vec3;
using engine::puppet::HumanoidLook;
using engine::puppet::LookPart;
using engine::render::PrimitiveDesc;
using engine::render::PrimitiveType;

namespace {

// These helpers fill every field of the description. The round shapes are sized by radius and
// height and keep a neutral size of 1; Box is sized by its vector, and its radius and height are
// only fillers.
PrimitiveDesc Sphere(float r) { return {PrimitiveType::Sphere, Vec3(1), r, 1, 14, 8, false}; }
PrimitiveDesc Capsule(float r, float h) { return {PrimitiveType::Capsule, Vec3(1), r, h, 12, 6, false}; }
PrimitiveDesc Box(Vec3 size) { return {PrimitiveType::Box, size, 0.5f, 1, 16, 8, false}; }
PrimitiveDesc Cylinder(float r, float h) { return {PrimitiveType::Cylinder, Vec3(1), r, h, 16, 8, false}; }
PrimitiveDesc Cone(float r, float h) { return {PrimitiveType::Cone, Vec3(1), r, h, 14, 8, false}; }

// Skips the first character without looking at it, so the text has to be "#RRGGBB". "#6B4226"
// gives 0x6B = 107, 0x42 = 66 and 0x26 = 38, which become about 0.42, 0.26 and 0.15; alpha is
// always 1.
Color Hex(const char* rgb) {
    const long v = std::strtol(rgb + 1, nullptr, 16);
    return {float((v >> 16) & 0xFF) / 255.0f, float((v >> 8) & 0xFF) / 255.0f, float(v & 0xFF) / 255.0f, 1};
}

const char* const SIDES[] = {"left", "right"};

// The default body with changes made by part name; a name that is not there is a slip in
// this file, so it stops the program at once (every test run builds these looks).
class Body {
public:
    Body() : parts(HumanoidLook::DefaultParts()) {}

    // Finds a part by its full name, added parts included. The reference points into the vector,
    // so finish with it before the next part is added: growth may move the elements.
    LookPart& operator[](const std::string& name) {
        const int i = HumanoidLook::FindPart(parts, name);
        // Without this check -1 would turn into a huge index in the cast below.
        if (i < 0) {
            std::fprintf(stderr, "skins: the humanoid look has no part %s\n", name.c_str());
            std::abort();
        }
        return parts[size_t(i)];
    }
    // "Arm"/"Leg" pieces come in pairs: "UpperArm" names leftUpperArm and rightUpperArm.
    Body& Paint(std::initializer_list<const char*> names, const char* swatch) {
        // A name is tried as it stands first, then as a pair. "torso" and "leftShoe" are found at
        // once; "LowerLeg" isn't, so leftLowerLeg and rightLowerLeg are painted. A name that fits
        // neither way ends in the abort of operator[].
        for (const char* name : names) {
            if (HumanoidLook::FindPart(parts, name) >= 0) {
                (*this)[name].swatch = swatch;
                continue;
            }
            for (const char* side : SIDES) (*this)[side + std::string(name)].swatch = swatch;
        }
        return *this;
    }
    Body& Add(LookPart part) {
        parts.push_back(std::move(part));
        return *this;
    }
    // A piece on each limb of a pair ("UpperArm", "LowerLeg"...), placed the same on both.
    Body& OnLimbs(const std::string& name, const char* swatch, const std::string& limb, PrimitiveDesc mesh, Vec3 at,
                  Vec3 euler = Vec3(0), Vec3 scale = Vec3(1)) {
        // The side goes before both the part and the bone: "Cuff" on "LowerArm" makes leftCuff on
        // leftLowerArm and rightCuff on rightLowerArm. The offset isn't mirrored, as it is
        // relative to the limb's own bone.
        for (const char* side : SIDES) parts.push_back({side + name, swatch, side + limb, mesh, at, euler, scale});
        return *this;
    }
    // A piece on each side of a middle bone: `at` is the right one, mirrored for the left.
    Body& Mirrored(const std::string& name, const char* swatch, const char* bone, PrimitiveDesc mesh, Vec3 at,
                   Vec3 euler = Vec3(0), Vec3 scale = Vec3(1)) {
        parts.push_back({"right" + name, swatch, bone, mesh, at, euler, scale});
        // A reflection across the middle plane flips x and the turns about y and z, while a turn
        // about x stays as it is. A right piece at x 0.055 turned 65 about z gets a left twin at
        // -0.055 turned -65.
        parts.push_back({"left" + name, swatch, bone, mesh, {-at.x, at.y, at.z}, {euler.x, -euler.y, -euler.z}, scale});
        return *this;
    }
    // Splits each upper leg into shorts above and a bare knee below.
    Body& ShortTrousers(const char* shorts) {
        for (const char* side : SIDES) {
            // The changes through this reference come before the push_back below, which may move
            // the vector's elements and leave it dangling.
            LookPart& leg = (*this)[side + std::string("UpperLeg")];
            leg.swatch = shorts;
            leg.mesh = Capsule(0.097f, 0.27f);
            leg.position = {0, -0.1f, 0};
            // The knee is thinner than the shorts (0.08 against 0.097) and sits lower, so it is
            // hidden inside them where the two overlap. Its swatch is fixed to "skin", which the
            // palette therefore needs.
            parts.push_back({side + std::string("Knee"), "skin", side + std::string("UpperLeg"), Capsule(0.08f, 0.26f),
                             {0, -0.27f, 0}});
        }
        return *this;
    }
    // Widens the torso as well as adding the ball, so the belly grows out of a stout body. This
    // replaces the torso's scale; a scale set on it earlier is lost.
    Body& Belly(const char* swatch, float radius, float forward) {
        (*this)["torso"].scale = {1.12f, 1, 0.95f};
        return Add({"belly", swatch, "chest", Sphere(radius), {0, -0.03f, forward}, {0, 0, 0}, {1, 0.95f, 0.9f}});
    }
    Body& Moustache(const char* swatch, float width) {
        // The width is the length of one half, not of the whole moustache. The 65 degree turn lays
        // each half over to its side, and Mirrored flips it for the left.
        return Mirrored("Moustache", swatch, "head", Capsule(0.032f, width), {0.055f, 0.095f, 0.215f}, {0, 0, 65});
    }
    Body& Brows(const char* swatch) {
        // The small tilt changes sign on the left, so the two brows slope symmetrically.
        return Mirrored("Brow", swatch, "head", Box({0.075f, 0.022f, 0.03f}), {0.07f, 0.255f, 0.185f}, {0, 0, -8});
    }
    Body& Beard(const char* swatch) {
        return Add({"beard", swatch, "head", Sphere(0.17f), {0, 0.0f, 0.115f}, {0, 0, 0}, {1.05f, 1.05f, 0.72f}});
    }
    Body& Hair(const char* swatch) {
        return Add({"hair", swatch, "head", Sphere(0.205f), {0, 0.175f, -0.025f}, {0, 0, 0}, {1.04f, 0.9f, 0.96f}});
    }

    Parts parts;
};

} // namespace

Parts Everyman() {
    Body b;
    b.Hair("hair").Add({"collar", "shirt", "chest", Cylinder(0.1f, 0.05f), {0, 0.31f, 0.01f}});
    // The move is needed: parts is a member of the local, not the local itself, so a plain return
    // would copy the whole list.
    return std::move(b.parts);
}
// Extends the default palette by the one slot that Hair names in Everyman. The other palettes are
// written out in full and take nothing from the default.
Palette EverymanColours() {
    Palette p = HumanoidLook::DefaultPalette();
    p.push_back({"hair", Hex("#6B4226")});
    return p;
}

// A long olive greatcoat with gold buttons and shoulder boards, boots and a big moustache.
Parts Greatcoat() {
    Body b;
    b.Paint({"torso", "UpperArm", "LowerArm"}, "coat").Paint({"LowerLeg", "leftShoe", "rightShoe"}, "shoes");
    // Hung from the hips, unlike the belt and buttons on the chest, so the skirt of the coat
    // follows the hips when the body bends.
    b.Add({"coatSkirt", "coat", "hips", Cylinder(0.205f, 0.36f), {0, -0.13f, 0}, {0, 0, 0}, {1, 1, 0.85f}});
    // Flattened to 0.8 in depth, the belt reaches 0.196 * 0.8 = 0.157 forward. The buckle, 0.02
    // thick and centred at 0.16, spans 0.15 to 0.17 and so shows in front of it.
    b.Add({"belt", "belt", "chest", Cylinder(0.196f, 0.05f), {0, -0.12f, 0}, {0, 0, 0}, {1, 1, 0.8f}});
    b.Add({"buckle", "trim", "chest", Box({0.07f, 0.055f, 0.02f}), {0, -0.12f, 0.16f}});
    // Three rows of two, going down by 0.09: y is 0.17, 0.08 and -0.01. The row number keeps the
    // part names distinct, from rightButton0 to leftButton2.
    for (int row = 0; row < 3; ++row)
        b.Mirrored("Button" + std::to_string(row), "trim", "chest", Sphere(0.021f), {0.065f, 0.17f - 0.09f * float(row), 0.152f});
    b.Mirrored("ShoulderBoard", "trim", "chest", Box({0.1f, 0.03f, 0.1f}), {0.17f, 0.29f, 0});
    b.OnLimbs("Cuff", "trim", "LowerArm", Cylinder(0.058f, 0.035f), {0, -0.25f, 0});
    b.Moustache("hair", 0.17f).Brows("hair");
    return std::move(b.parts);
}
// There is no "shirt" slot here because Greatcoat paints the torso and both arm sections as
// "coat".
Palette GreatcoatColours() {
    return {{"skin", Hex("#F2BD97")}, {"coat", Hex("#5F6B3C")}, {"pants", Hex("#3E4434")}, {"shoes", Hex("#1E1E22")},
            {"trim", Hex("#E0B03A")}, {"belt", Hex("#4A3220")}, {"hair", Hex("#2A1E16")}, {"nose", Hex("#D83A2E")},
            {"eyes", Hex("#141416")}};
}

// Leather shorts on braces over a white shirt and a beer belly, cream socks with green tops.
Parts Lederhosen() {
    Body b;
    // The lower legs become the socks. The knees added by ShortTrousers are parts of their own, so
    // this paint leaves them bare.
    b.Belly("shirt", 0.2f, 0.07f).ShortTrousers("pants").Paint({"LowerLeg"}, "accent");
    b.OnLimbs("SockTop", "trim", "LowerLeg", Cylinder(0.086f, 0.05f), {0, 0.0f, 0});
    // The lean of -12 about x sets the braces along the slope of the belly; mirroring keeps that
    // turn, so both lean the same way.
    b.Mirrored("Brace", "belt", "chest", Box({0.05f, 0.3f, 0.035f}), {0.095f, 0.17f, 0.165f}, {-12, 0, 0});
    b.Add({"chestStrap", "belt", "chest", Box({0.24f, 0.045f, 0.035f}), {0, 0.2f, 0.19f}});
    b.Mirrored("Cheek", "detail", "head", Sphere(0.04f), {0.12f, 0.12f, 0.16f});
    b.Moustache("hair", 0.15f);
    return std::move(b.parts);
}
Palette LederhosenColours() {
    return {{"skin", Hex("#F7C6A3")}, {"shirt", Hex("#F4F1E6")}, {"pants", Hex("#7A4A25")}, {"shoes", Hex("#4A2E1A")},
            {"belt", Hex("#5C3519")}, {"accent", Hex("#ECE4CC")}, {"trim", Hex("#3C6E3A")}, {"detail", Hex("#EE9A93")},
            {"nose", Hex("#E0453A")}, {"eyes", Hex("#141416")}, {"hair", Hex("#B07A3A")}};
}

// The red coat with white fur, a black belt round the belly, boots and a white beard.
Parts Santa() {
    Body b;
    b.Paint({"torso", "UpperArm", "LowerArm"}, "coat").Paint({"LowerLeg", "leftShoe", "rightShoe"}, "shoes");
    b.Belly("coat", 0.21f, 0.06f);
    // The belt has to clear the belly. The belly's front is at 0.06 + 0.21 * 0.9 = 0.249, the
    // belt's at 0.035 + 0.222 * 1.18 = 0.297, and the buckle's at 0.29 + 0.015 = 0.305. A bigger
    // belly needs these moved along with it.
    b.Add({"belt", "belt", "chest", Cylinder(0.222f, 0.075f), {0, -0.05f, 0.035f}, {0, 0, 0}, {1, 1, 1.18f}});
    b.Add({"buckle", "accent", "chest", Box({0.1f, 0.085f, 0.03f}), {0, -0.05f, 0.29f}});
    b.Add({"coatHem", "trim", "chest", Cylinder(0.23f, 0.07f), {0, -0.2f, 0.01f}, {0, 0, 0}, {1, 1, 0.95f}});
    b.Add({"furFront", "trim", "chest", Box({0.07f, 0.3f, 0.03f}), {0, 0.17f, 0.17f}, {-14, 0, 0}});
    b.OnLimbs("Cuff", "trim", "LowerArm", Cylinder(0.068f, 0.06f), {0, -0.24f, 0});
    b.OnLimbs("BootTop", "trim", "LowerLeg", Cylinder(0.092f, 0.06f), {0, 0.0f, 0});
    b.Beard("hair").Moustache("hair", 0.16f).Brows("hair");
    b.Mirrored("Cheek", "detail", "head", Sphere(0.04f), {0.12f, 0.14f, 0.16f});
    return std::move(b.parts);
}
Palette SantaColours() {
    return {{"skin", Hex("#F5C6A5")}, {"coat", Hex("#C8262B")}, {"pants", Hex("#B32024")}, {"shoes", Hex("#161616")},
            {"trim", Hex("#F6F3EE")}, {"belt", Hex("#1C1C1C")}, {"accent", Hex("#E8C040")}, {"hair", Hex("#F4F4F2")},
            {"nose", Hex("#E04848")}, {"eyes", Hex("#141416")}, {"detail", Hex("#F0A0A0")}};
}

// A leather vest over a red shirt, jeans with a big silver buckle, a yellow neckerchief, boots.
Parts Cowboy() {
    Body b;
    // Only the torso is painted; the arms keep their default swatch, which makes the coat read as
    // a sleeveless vest.
    b.Paint({"torso"}, "coat");
    b.Add({"shirtFront", "shirt", "chest", Box({0.075f, 0.36f, 0.03f}), {0, 0.07f, 0.15f}});
    b.Add({"belt", "belt", "chest", Cylinder(0.196f, 0.055f), {0, -0.17f, 0}, {0, 0, 0}, {1, 1, 0.8f}});
    b.Add({"buckle", "accent", "chest", Box({0.11f, 0.075f, 0.025f}), {0, -0.17f, 0.16f}});
    // A half turn puts the cone upside down, the further 20 degrees tilt it, and the 0.45 depth
    // flattens it into a cloth-like triangle.
    b.Add({"neckerchief", "detail", "chest", Cone(0.1f, 0.15f), {0, 0.25f, 0.105f}, {200, 0, 0}, {1, 1, 0.45f}});
    b.Add({"neckRing", "detail", "chest", Cylinder(0.09f, 0.04f), {0, 0.3f, 0.005f}});
    b.OnLimbs("BootShaft", "shoes", "LowerLeg", Cylinder(0.088f, 0.17f), {0, -0.27f, 0});
    b.Hair("hair").Brows("hair");
    return std::move(b.parts);
}
Palette CowboyColours() {
    return {{"skin", Hex("#EBB58C")}, {"shirt", Hex("#B53A2E")}, {"coat", Hex("#7A4B28")}, {"pants", Hex("#34548A")},
            {"shoes", Hex("#6B3F1D")}, {"belt", Hex("#3E2615")}, {"accent", Hex("#D8D8DC")}, {"detail", Hex("#F2C335")},
            {"hair", Hex("#5A3A1E")}, {"nose", Hex("#D9473C")}, {"eyes", Hex("#141416")}};
}

// A grey suit, white collar and a red tie, black shoes and dark glasses.
Parts Suit() {
    Body b;
    b.Paint({"torso", "UpperArm", "LowerArm"}, "coat");
    // Turned upside down and squashed to a quarter of its depth, the cone becomes a flat shirt
    // wedge whose front lies at about 0.165. The tie's front, at 0.156 + 0.01 = 0.166, stays just
    // ahead of it.
    b.Add({"shirtFront", "trim", "chest", Cone(0.075f, 0.2f), {0, 0.21f, 0.146f}, {180, 0, 0}, {1, 1, 0.25f}});
    b.Add({"tie", "accent", "chest", Box({0.045f, 0.25f, 0.02f}), {0, 0.09f, 0.156f}});
    b.Add({"tieKnot", "accent", "chest", Box({0.055f, 0.045f, 0.03f}), {0, 0.24f, 0.158f}});
    b.Add({"jacketHem", "coat", "hips", Cylinder(0.185f, 0.14f), {0, 0.07f, 0}, {0, 0, 0}, {1, 1, 0.85f}});
    b.OnLimbs("Cuff", "trim", "LowerArm", Cylinder(0.055f, 0.03f), {0, -0.25f, 0});
    b.Mirrored("Lens", "detail", "head", Sphere(0.048f), {0.07f, 0.205f, 0.205f}, {0, 0, 0}, {1.1f, 0.8f, 0.35f});
    // Half the bridge is 0.03 wide, while a lens begins at 0.07 - 0.048 * 1.1 = 0.017 from the
    // middle, so the bridge runs into both lenses without a gap.
    b.Add({"bridge", "detail", "head", Box({0.06f, 0.014f, 0.014f}), {0, 0.215f, 0.222f}});
    b.Hair("hair");
    return std::move(b.parts);
}
Palette SuitColours() {
    return {{"skin", Hex("#F3C7A6")}, {"coat", Hex("#4B5262")}, {"pants", Hex("#3F4552")}, {"shoes", Hex("#121214")},
            {"trim", Hex("#F7F7F7")}, {"accent", Hex("#C42032")}, {"detail", Hex("#1A1A1E")}, {"hair", Hex("#2B2017")},
            {"nose", Hex("#D9473C")}, {"eyes", Hex("#141416")}};
}

// Denim overalls over a red flannel shirt and a belly, rolled sleeves, a bushy ginger beard.
Parts Overalls() {
    Body b;
    b.Belly("shirt", 0.19f, 0.06f).Paint({"LowerArm"}, "skin").Paint({"pelvis"}, "pants");
    // The bib stands over the belly, whose front is at 0.06 + 0.19 * 0.9 = 0.231; the buttons at
    // 0.262 sit on the bib's face in turn. Change the belly and these depths go with it.
    b.Add({"bib", "pants", "chest", Box({0.25f, 0.25f, 0.05f}), {0, -0.03f, 0.23f}, {-6, 0, 0}});
    b.Mirrored("Strap", "belt", "chest", Box({0.05f, 0.27f, 0.03f}), {0.09f, 0.2f, 0.16f}, {-16, 0, 0});
    b.Mirrored("BibButton", "trim", "chest", Sphere(0.022f), {0.09f, 0.07f, 0.262f});
    b.OnLimbs("Stripe", "detail", "UpperArm", Cylinder(0.062f, 0.025f), {0, -0.07f, 0});
    b.OnLimbs("Sleeve", "shirt", "LowerArm", Cylinder(0.062f, 0.06f), {0, 0.0f, 0});
    b.Beard("hair").Brows("hair");
    return std::move(b.parts);
}
// "belt" colours the straps here, in a darker blue than "pants", so they look like denim yet stand
// out from the bib.
Palette OverallsColours() {
    return {{"skin", Hex("#F0B48E")}, {"shirt", Hex("#C0392B")}, {"pants", Hex("#3D6DB5")}, {"shoes", Hex("#6A4424")},
            {"trim", Hex("#E6E6E6")}, {"belt", Hex("#2F5590")}, {"hair", Hex("#B5652B")}, {"detail", Hex("#6E1A14")},
            {"nose", Hex("#E85A4A")}, {"eyes", Hex("#141416")}};
}

// A brown bear suit: fur all over, a tan belly and muzzle, a black nose, a red bow tie, a tail.
Parts Bear() {
    Body b;
    // The fur is the "skin" slot, and BearColours has no "shirt" or "pants", so body and limbs are
    // all moved over to "skin".
    b.Paint({"torso", "UpperArm", "LowerArm", "pelvis"}, "skin").Paint({"UpperLeg", "LowerLeg"}, "skin");
    b["head"].scale = Vec3(1.08f);
    b["torso"].scale = {1.15f, 1, 1.0f};
    // The muzzle added below ends at 0.185 + 0.1 * 0.8 = 0.265. The nose is moved out to 0.275 to
    // sit on its tip; further back it would sink into the muzzle.
    b["nose"].position = {0, 0.13f, 0.275f};
    b["nose"].mesh = Sphere(0.045f);
    // operator[] takes full names only, so the side is added here; the pairing by itself is a
    // feature of Paint.
    for (const char* side : SIDES) b[side + std::string("Hand")].mesh = Sphere(0.097f);
    b.Add({"muzzle", "accent", "head", Sphere(0.1f), {0, 0.1f, 0.185f}, {0, 0, 0}, {1.1f, 0.8f, 0.8f}});
    b.Add({"bellyPatch", "accent", "chest", Sphere(0.17f), {0, 0.0f, 0.07f}, {0, 0, 0}, {0.95f, 1.05f, 0.6f}});
    b.Add({"tail", "skin", "hips", Sphere(0.065f), {0, 0.0f, -0.14f}});
    // The cones lie on their sides, turned 90 on the right and -90 on the left, and so point
    // opposite ways with the knot between them.
    b.Mirrored("Bow", "detail", "chest", Cone(0.04f, 0.075f), {0.045f, 0.3f, 0.14f}, {0, 0, 90});
    b.Add({"bowKnot", "detail", "chest", Sphere(0.024f), {0, 0.3f, 0.145f}});
    return std::move(b.parts);
}
Palette BearColours() {
    return {{"skin", Hex("#8B5A2B")}, {"shoes", Hex("#5E3A1A")}, {"nose", Hex("#1B1210")}, {"eyes", Hex("#161010")},
            {"accent", Hex("#E3C08D")}, {"detail", Hex("#C8202F")}};
}

// A sausage with a mustard zigzag standing in its bun, jeans and white trainers below.
Parts HotDog() {
    Body b;
    b.Paint({"UpperArm", "LowerArm"}, "shirt");
    // This reference is used up before the first Add, which may move the parts.
    LookPart& sausage = b["torso"];
    sausage.mesh = Capsule(0.21f, 0.66f);
    sausage.position = {0, 0.08f, 0};
    sausage.scale = {1, 1, 0.9f};
    // Wider than the sausage (0.26 * 1.4 = 0.364 against 0.21) but set back, with its front at
    // about 0.06 against 0.189, so it shows at both sides and behind.
    b.Add({"bun", "coat", "chest", Capsule(0.26f, 0.9f), {0, 0.06f, -0.1f}, {0, 0, 0}, {1.4f, 1, 0.62f}});
    // Five strokes alternate in side and tilt to form the zigzag: the first at x -0.03, y 0.27,
    // turned 35, the second at x 0.03, y 0.175, turned -35, the last at y -0.11. Their depth of
    // 0.19 lies right on the sausage's front.
    for (int i = 0; i < 5; ++i)
        b.Add({"mustard" + std::to_string(i), "accent", "chest", Box({0.1f, 0.026f, 0.02f}),
               {i % 2 ? 0.03f : -0.03f, 0.27f - 0.095f * float(i), 0.19f}, {0, 0, i % 2 ? -35.0f : 35.0f}});
    return std::move(b.parts);
}
Palette HotDogColours() {
    return {{"skin", Hex("#F5C29A")}, {"shirt", Hex("#B84A2E")}, {"coat", Hex("#DDA35C")}, {"accent", Hex("#F2C21B")},
            {"pants", Hex("#3B4A73")}, {"shoes", Hex("#F2F2F2")}, {"nose", Hex("#E5332A")}, {"eyes", Hex("#141416")}};
}

} // namespace lurch::game::skins::shapes
