// The car a player picks is the car that races: for every car type the car page's preview,
// the race picture and the demonstration picture show the same colour.
#include <gtest/gtest.h>

#include <string>

#include "shell/PictureTable.h"
#include "support/Colour.h"
#include "track/Catalogue.h"

namespace zb {
namespace {

using test::BuiltTile;
using test::DominantHue;
using test::HueDistance;

constexpr double kSameHue = 15;

TEST(CarPictures, EveryCarTypeLooksTheSameOnTheCarPageInTheRaceAndInTheDemonstration) {
    Catalogue catalogue;
    BuildCarCatalogue(catalogue);
    const auto cars = CarPictureTable();
    ASSERT_EQ(cars.size(), 5u);
    std::vector<double> previewHues;
    for (size_t type = 0; type < cars.size(); ++type) {
        const BuiltTile preview("data1.oil", catalogue.Cars[type].Picture);
        if (!preview) GTEST_SKIP() << "the picture containers are not built";
        previewHues.push_back(DominantHue(preview));
    }
    for (size_t type = 0; type < cars.size(); ++type) {
        SCOPED_TRACE(catalogue.Cars[type].Name);
        const BuiltTile race("data2.oil", std::string(cars[type].race));
        const BuiltTile demo("data1.oil", std::string(cars[type].demo));
        ASSERT_TRUE(race && demo);
        for (const auto& [where, hue] : {std::pair{"race", DominantHue(race)}, std::pair{"demonstration", DominantHue(demo)}}) {
            EXPECT_LE(HueDistance(hue, previewHues[type]), kSameHue) << where << " picture hue " << hue
                                                                     << ", car page " << previewHues[type];
            // Nearer to its own preview than to any other car's, so two cars cannot swap.
            for (size_t other = 0; other < cars.size(); ++other) {
                if (other == type) continue;
                EXPECT_LT(HueDistance(hue, previewHues[type]), HueDistance(hue, previewHues[other]))
                    << where << " picture looks like " << catalogue.Cars[other].Name;
            }
        }
    }
}

}  // namespace
}  // namespace zb
