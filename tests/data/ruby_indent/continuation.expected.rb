def total
  sum = 1 + \
        2 + \
        3
  if sum > 3 && \
     true
    puts sum
  end
end
