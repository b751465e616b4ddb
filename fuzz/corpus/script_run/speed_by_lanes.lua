-- Gives every car node a speed limit by its lanes: one lane in all gives
-- speed 1, two give 2, three or more give 3.
--   vantrel-ipl run speed_by_lanes.lua paths.ipl -o paths.ipl
local changed = 0
for g = 1, #network.objects do
  local object = network.objects[g]
  if object.type == "car" then
    for n = 0, #object.nodes - 1 do
      local node = object.nodes[n]
      local speed = math.min(3, math.max(1, node.left_lanes + node.right_lanes))
      if node.speed ~= speed then
        node.speed = speed
        changed = changed + 1
      end
    end
  end
end
print(changed .. " nodes changed")
