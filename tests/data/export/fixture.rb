# Café crème – €5, 中文
def area(r)
	@scale = 3.5  # tab before
  name = "disc <&> "
  puts "%d_{x}^~\\ $@" % 1
  kind = :round

  return r * r * @scale if r > 0
end
