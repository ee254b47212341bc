// Dances every act block of a stored move from its start formation in the four flips, on either
// floor, and lists what the player could not show: a refused block, no frames or more frames
// than the player shows, a dancer off the floor or with a facing outside 0..31.
#pragma once

#include "engine/EngineMath.h"
#include "platform/db/Connection.h"

#include <QString>
#include <QStringList>

QStringList DanceEveryBlock(const platform::ConnectionPtr& conn, const engine::FloorGeometry& geo, int32_t mvID);
