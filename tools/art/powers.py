"""The pixel art of the necromancers' powers: the meteor of the Ember Monk's storm. Written
into content/sprites/projectiles/. Run from anywhere: python3 tools/art/powers.py
"""
from shapes import disc, outline, over, polygon, render, write

# The meteor flies to the right (the projectile turns it toward its target): a glowing rock
# at the head, a tail of flame behind it.
ROCK, ROCK_DARK, GLOW = "#5A3A2A", "#3A2418", "#F7E27A"
FLAME, EMBER, HOT = "#F08A3C", "#B3263A", "#FFF6D8"
tail = [
    (polygon([(0.0, 0.5), (0.55, 0.12), (0.72, 0.5), (0.55, 0.88)]), EMBER),
    (polygon([(0.18, 0.5), (0.58, 0.22), (0.72, 0.5), (0.58, 0.78)]), FLAME),
    (polygon([(0.38, 0.5), (0.62, 0.34), (0.72, 0.5), (0.62, 0.66)]), GLOW),
]
rock = [
    (disc(0.76, 0.5, 0.22), ROCK),
    (disc(0.8, 0.58, 0.12), ROCK_DARK),
    (disc(0.72, 0.4, 0.07), GLOW),
    (disc(0.9, 0.42, 0.04), HOT),
]
size = (20, 11)
grid = render(tail, size)
grid = over(grid, outline(render(rock, size)))
write("sprites/projectiles/meteor", grid, pivot=(0.5, 0.5))
