/*
 * Sums nodes and live particles over a subtree by depth-first recursion, each call counting its
 * own node and then adding its children's totals; null counts as zero.
 */
#include "bench/measure.h"

#include "engine/particles.h"

namespace bench {

TreeCount countTree(const engine::Node* node) {
    TreeCount count;
    if (!node) return count;
    count.nodes = 1;
    if (auto* system = dynamic_cast<const engine::ParticleSystem*>(node))
        count.particles = system->particleCount();
    for (const engine::Node* child : node->getChildren()) {
        const TreeCount below = countTree(child);
        count.nodes += below.nodes;
        count.particles += below.particles;
    }
    return count;
}

}  // namespace bench
