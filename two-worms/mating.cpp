// Mating: the chase of the partner's tail and the exchange of genes.
#include <cmath>

#include "two-worms/world.h"

namespace two_worms {
namespace {

constexpr std::string_view kExchangeSong = "l24o3efg";

// The partner's tail grows back along the chaser's body while the chaser's
// head retracts.
void LengthFromChaserToPartner(Zare& chaser, Zare& partner) {
  for (int i = partner.Length; i >= 0; --i) {
    partner.X[i + 1] = partner.X[i];
    partner.Y[i + 1] = partner.Y[i];
  }
  partner.X[0] = chaser.HeadX();
  partner.Y[0] = chaser.HeadY();
  partner.Length = partner.Length + 1;
  chaser.Length = chaser.Length - 1;
}

// The chaser's head grows forward along the partner's body while the
// partner's tail retracts.
void LengthFromPartnerToChaser(Zare& chaser, Zare& partner) {
  chaser.X[chaser.Length + 1] = partner.X[0];
  chaser.Y[chaser.Length + 1] = partner.Y[0];
  for (int i = 1; i <= partner.Length; ++i) {
    partner.X[i - 1] = partner.X[i];
    partner.Y[i - 1] = partner.Y[i];
  }
  partner.Length = partner.Length - 1;
  chaser.Length = chaser.Length + 1;
}

// One unit of one property from the giver to the receiver, shown at once.
void ExchangeStep(World& world, Worm chaser_id, Property property, bool chaser_gives) {
  Zare& chaser = world.zare[chaser_id];
  Zare& partner = world.zare[PartnerOf(chaser_id)];
  EraseZare(world.zare[kZare1]);
  EraseZare(world.zare[kZare2]);
  if (property == Property::Length) {
    if (chaser_gives) {
      LengthFromChaserToPartner(chaser, partner);
    } else {
      LengthFromPartnerToChaser(chaser, partner);
    }
  } else {
    Zare& giver = chaser_gives ? chaser : partner;
    Zare& receiver = chaser_gives ? partner : chaser;
    giver.PropertyValue(property) -= 1;
    receiver.PropertyValue(property) += 1;
  }
  DrawZare(world.zare[kZare1]);
  DrawZare(world.zare[kZare2]);
  DrawStatusLine(world);
  screen::PlayMusic(kExchangeSong);
}

}  // namespace

void ChasePartner(World& world, Worm chaser_id) {
  Zare& chaser = world.zare[chaser_id];
  const Zare& partner = world.zare[PartnerOf(chaser_id)];
  const int16_t to_x = partner.X[0] - chaser.HeadX();
  const int16_t to_y = partner.Y[0] - chaser.HeadY();
  const float dx = to_x;
  const float dy = to_y;
  const float dist = std::sqrt(dx * dx + dy * dy);

  // The partner's stretch, not the chaser's, sets both the step and the
  // distance that counts as contact.
  if (dist > partner.Stretch) {
    const float stretch = partner.Stretch;
    chaser.NewX = screen::ToInteger16(stretch * dx / dist);
    chaser.NewY = screen::ToInteger16(stretch * dy / dist);
    chaser.X[chaser.Length] += chaser.NewX;
    chaser.Y[chaser.Length] += chaser.NewY;
    chaser.BodyColour = chaser.HeadColour;
    return;
  }

  screen::PlayMusic(world.food.Tune);
  screen::SetTextCursor(1, 1);
  screen::SetColor(chaser.BodyColour);
  screen::PrintText(world.state.StatusMessage);
  chaser.MatingState = kMating;
  world.state.BusyState = BusyState::Busy;
}

void ExchangeGenes(World& world, Worm chaser_id) {
  const Zare& chaser = world.zare[chaser_id];
  const Zare& partner = world.zare[PartnerOf(chaser_id)];
  // Each value flows one unit at a time from the worm that has more until
  // the two meet, so no value ever leaves the range its pair started in.
  for (Property property : {Property::Length, Property::Thickness, Property::Stretch}) {
    if (partner.PropertyValue(property) <= chaser.PropertyValue(property)) {
      while (partner.PropertyValue(property) < chaser.PropertyValue(property)) {
        ExchangeStep(world, chaser_id, property, true);
      }
    } else {
      while (partner.PropertyValue(property) > chaser.PropertyValue(property)) {
        ExchangeStep(world, chaser_id, property, false);
      }
    }
  }
}

}  // namespace two_worms
